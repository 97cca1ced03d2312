/*
 * Works out the term list the term boxes offer: a saved list from the system settings, or the
 * eight standard terms followed by those of the current and next school year. termRefusal checks a
 * typed term against the saved-list format before it is added.
 */
#include "screens/termlist.h"

#include "data/inifile.h"

namespace ui {

namespace {
const QString kSection = QStringLiteral("TERMS");
const QString kKey = QStringLiteral("LIST");
// The list is one INI value; this character separates its terms and so cannot be in one.
constexpr QChar kSeparator = u'|';
} // namespace

const QStringList &standardTerms()
{
    static const QStringList terms{
        QStringLiteral("2003年-2004年上学期"), QStringLiteral("2003年-2004年下学期"), QStringLiteral("2004年-2005年上学期"),
        QStringLiteral("2004年-2005年下学期"), QStringLiteral("2005年-2006年上学期"), QStringLiteral("2005年-2006年下学期"),
        QStringLiteral("2006年-2007年上学期"), QStringLiteral("2006年-2007年下学期")};
    return terms;
}

QStringList schoolYearTerms(const QDate &today)
{
    // In August or later of year Y, first is Y; before August it is Y-1, giving terms Y-1..Y when
    // Y-1 is chosen, then Y..Y+1, each upper then lower.
    const int first = today.month() >= 8 ? today.year() : today.year() - 1;
    QStringList terms;
    for (int start : {first, first + 1})
        for (const char *half : {"上学期", "下学期"})
            terms << QStringLiteral("%1年-%2年").arg(start).arg(start + 1) + QString::fromUtf8(half);
    return terms;
}

QStringList defaultOfficeTerms(const QDate &today)
{
    QStringList terms = standardTerms();
    for (const QString &t : schoolYearTerms(today))
        if (!terms.contains(t))
            terms << t;
    return terms;
}

QStringList officeTerms()
{
    const QString stored = data::readSystemSetting(kSection, kKey);
    // Only an absent setting falls back to the default; a stored value is used as it stands.
    if (stored == data::absentSetting())
        return defaultOfficeTerms(QDate::currentDate());
    // SkipEmptyParts drops empty pieces, such as those from doubled separators.
    return stored.split(kSeparator, Qt::SkipEmptyParts);
}

bool saveOfficeTerms(const QStringList &terms) { return data::writeSystemSetting(kSection, kKey, terms.join(kSeparator)); }

QString termRefusal(const QString &term, const QStringList &terms)
{
    // The first refusal found is returned; only the empty and duplicate checks use the trimmed
    // term.
    if (term.trimmed().isEmpty())
        return QStringLiteral("请先输入要增加的学期。");
    if (term.contains(kSeparator))
        return QStringLiteral("学期中不能含有“|”。");
    for (const QChar c : term)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("学期中不能含有控制字符。");
    if (terms.contains(term.trimmed()))
        return QStringLiteral("学期列表中已有“%1”。").arg(term.trimmed());
    return {};
}

} // namespace ui
