#pragma once
// Table and column names as statements spell them: in double quotes, so both
// stores keep the schema's spelling. Only names of the schema pass here;
// values are always bound.
#include <QString>
#include <QStringList>

namespace data::sql {

inline QString quoted(const QString &identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

inline QString columnList(const QStringList &columns)
{
    QStringList q;
    for (const auto &c : columns)
        q << quoted(c);
    return q.join(QStringLiteral(", "));
}

} // namespace data::sql
