#pragma once
// A whole number as the operator types an amount or a score: ASCII digits
// only (blanks around them allowed), no sign, decimal point or exponent, and
// at most `largest`. Anything else (a NUL or a full-width digit among it) is
// nothing, so no text is half read.
#include <QString>
#include <optional>

namespace modules {

inline std::optional<qint64> wholeNumberOf(const QString &text, qint64 largest)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18) // 18 digits always fit 64 bits
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 value = t.toLongLong();
    if (value > largest)
        return std::nullopt;
    return value;
}

} // namespace modules
