/*
 * Builds a grade's term names from its starting year through the 2006–2007 school year, and turns
 * a term name back into a date.
 */
#include "tools/initdb/demoterms.h"

namespace demo {

QStringList termsOf(const QString &grade)
{
    QStringList terms;
    // "2004级" yields six terms, ending with 2006年-2007年下学期.
    for (int year = grade.left(4).toInt(); year <= 2006; ++year)
        for (const char *half : {"上学期", "下学期"})
            terms << QStringLiteral("%1年-%2年").arg(year).arg(year + 1) + QString::fromUtf8(half);
    return terms;
}

QDate dayInTerm(const QString &term, int offset)
{
    const int year = term.left(4).toInt();
    const QDate start = term.endsWith(QStringLiteral("上学期")) ? QDate(year, 9, 1) : QDate(year + 1, 3, 1);
    return start.addDays(offset);
}

} // namespace demo
