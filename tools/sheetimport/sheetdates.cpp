#include "tools/sheetimport/sheetdates.h"

#include <QRegularExpression>
#include <cmath>

namespace sheetimport {

namespace {

QDate fromParts(int year, int month, int day)
{
    return year >= 1000 ? QDate(year, month, day) : QDate();
}

// A run of digits as the date it spells: yyyyMMdd, yyyyMM, or a serial
// number of at most five digits.
QDate fromDigits(const QString &digits)
{
    if (digits.size() == 8)
        return fromParts(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.right(2).toInt());
    if (digits.size() == 6)
        return fromParts(digits.left(4).toInt(), digits.right(2).toInt(), 1);
    if (digits.size() <= 5)
        return sheets::dateFromSerial(digits.toInt());
    return {};
}

QDate fromText(const QString &text)
{
    // Year, month and an optional day, separated by -, /, . or 年 月 (日),
    // then anything after a blank or a T (a time of day).
    static const QRegularExpression dated(
        QStringLiteral("^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*(?:[-/.月]\\s*(?:(\\d{1,2})\\s*日?)?)?(?:[\\sT].*)?$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d+)(?:\\.0+)?$"));
    const QString t = text.trimmed();
    if (const auto m = dated.match(t); m.hasMatch())
        return fromParts(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 1 : m.captured(3).toInt());
    if (const auto m = digits.match(t); m.hasMatch())
        return fromDigits(m.captured(1));
    return {};
}

} // namespace

QDate dateOf(const sheets::SheetCell &cell)
{
    using Kind = sheets::SheetCell::Kind;
    switch (cell.kind) {
    case Kind::Date:
        return QDate::fromString(cell.text.left(10), Qt::ISODate);
    case Kind::Number:
        if (cell.number != std::floor(cell.number))
            return sheets::dateFromSerial(cell.number); // a serial with a time of day
        return fromDigits(sheets::numberText(cell.number));
    case Kind::Text:
        return fromText(cell.text);
    case Kind::Empty:
        break;
    }
    return {};
}

} // namespace sheetimport
