/*
 * Turns Query values (a table, filters and sort columns) into SQL and runs it through Database for
 * reads, counts, distinct lists, tallies and writes. Table and column names come only from the
 * schema's definitions, and every filter value is a bound parameter, so each "?" in a Where's text
 * must line up with its params list. Writes that depend on what they read run inside withKeyLock.
 */
#include "data/query.h"

#include "data/file/collation.h"
#include "data/database.h"
#include "data/keylock.h"
#include "data/schema.h"

#include <algorithm>

namespace data {

namespace {

// Ascending text lists are in pinyin order, numbers inside a text by value.
const QString kOrder = QStringLiteral(" collate ") + QLatin1String(kChineseCollation);

QString quoted(const QString &identifier) { return QLatin1Char('"') + identifier + QLatin1Char('"'); }

const TableDef &tableOf(const QString &name)
{
    const TableDef *t = schema::findTable(name);
    if (!t)
        throw DbError(QStringLiteral("数据库中没有数据表“%1”。").arg(name), QStringLiteral("no such table: ") + name);
    return *t;
}

// The column's stored name, quoted; a name the table does not have is refused before any statement runs.
QString columnOf(const TableDef &table, const QString &name)
{
    const ColumnDef *c = table.column(name);
    if (!c)
        throw DbError(QStringLiteral("数据表“%1”中没有字段“%2”。").arg(table.name, name), QStringLiteral("no such column: ") + name);
    // The schema's stored spelling is quoted, not the caller's.
    return quoted(c->name);
}

QString operatorText(Compare op)
{
    switch (op) {
    case Compare::Equal: return QStringLiteral("=");
    case Compare::NotEqual: return QStringLiteral("<>");
    case Compare::Less: return QStringLiteral("<");
    case Compare::Greater: return QStringLiteral(">");
    case Compare::LessOrEqual: return QStringLiteral("<=");
    case Compare::GreaterOrEqual: return QStringLiteral(">=");
    }
    // Reached only for a value outside the enum, which then compares as equal.
    return QStringLiteral("=");
}

struct Where {
    QString text;
    QVariantList params;
};

Where whereOf(const Database &db, const TableDef &table, const std::vector<Filter> &filters)
{
    // Each filter adds one term, joined by "and", and one parameter, in the same order. No filters
    // give empty text, which whereClause turns into no where clause at all.
    Where w;
    QStringList terms;
    for (const Filter &f : filters) {
        QString column = columnOf(table, f.column);
        QVariant value = f.value;
        if (f.numeric) {
            column = db.numberOf(column);
            // A numeric filter compares the column converted by numberOf with the value as a
            // double. For example, " 12.5 " becomes 12.5, and text that is not a number becomes 0.
            value = f.value.toString().trimmed().toDouble();
        } else if (f.nullAsEmpty || f.op == Compare::NotEqual) {
            // A missing value is the empty text here, so "<> x" also finds the rows that hold nothing.
            column = QStringLiteral("coalesce(%1,'')").arg(column);
        }
        terms << column + operatorText(f.op) + QLatin1Char('?');
        w.params << value;
    }
    w.text = terms.join(QStringLiteral(" and "));
    return w;
}

QString orderOf(const TableDef &table, const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << columnOf(table, c) + kOrder;
    return parts.join(QLatin1Char(','));
}

// Distinct rows are the groups of their columns: both stores order groups
// by any expression, where a distinct select may only be ordered by what it
// selects. A column ordered by but not grouped orders by its first value.
QString groupedOrder(const TableDef &table, const QStringList &orderColumns, const QStringList &grouped)
{
    QStringList parts;
    for (const QString &c : orderColumns) {
        const QString column = columnOf(table, c);
        // grouped must hold quoted names, as distinctValues passes them. A column that is not
        // grouped orders by its smallest value in the collation, wrapped in min().
        parts << (grouped.contains(column) ? column + kOrder : QStringLiteral("min(%1%2)").arg(column, kOrder));
    }
    return parts.join(QLatin1Char(','));
}

QString whereClause(const Where &w) { return w.text.isEmpty() ? QString() : QStringLiteral(" where ") + w.text; }

// "The row belongs to a group holding a row of `matching`": a group is the
// rows sharing the values of groupColumns (missing read as empty). Inside the
// sub-select the table is "m", so its bare column names are the matching
// row's and the table's own name is the outer row.
Where groupsHolding(const Database &db, const TableDef &table, const Query &matching, const QStringList &groupColumns)
{
    Where w = whereOf(db, table, matching.filters);
    QStringList terms;
    if (!w.text.isEmpty())
        terms << w.text;
    for (const QString &g : groupColumns) {
        const QString c = columnOf(table, g);
        // Example for group column class of table T: the term is
        // coalesce(m."class",'')=coalesce("T"."class",''). An outer row qualifies when a matching
        // row shares its class, with missing and empty counting as the same.
        terms << QStringLiteral("coalesce(m.%1,'')=coalesce(%2.%1,'')").arg(c, quoted(table.name));
    }
    w.text = QStringLiteral("exists (select 1 from %1 as m%2)")
                 .arg(quoted(table.name), terms.isEmpty() ? QString() : QStringLiteral(" where ") + terms.join(QStringLiteral(" and ")));
    return w;
}

void insertRow(Database &db, const TableDef &table, const QVariantMap &input)
{
    QVariantMap values = input;
    schema::prepareValues(table.name, values);
    QStringList names, marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << columnOf(table, it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    // An empty map still inserts one row with every column at its default.
    if (names.isEmpty())
        db.exec(QStringLiteral("insert into %1 default values").arg(quoted(table.name)));
    else
        db.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(quoted(table.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                params);
}

} // namespace

bool compareFromText(const QString &text, Compare &out)
{
    static const std::pair<const char *, Compare> known[] = {
        {"=", Compare::Equal},        {"<>", Compare::NotEqual},         {"<", Compare::Less},
        {">", Compare::Greater},      {"<=", Compare::LessOrEqual},      {">=", Compare::GreaterOrEqual}};
    // Unknown text returns false and leaves out unchanged.
    const QString t = text.trimmed();
    for (const auto &[sign, op] : known)
        if (t == QLatin1String(sign)) {
            out = op;
            return true;
        }
    return false;
}

RecordSet openRows(Database &db, const Query &query)
{
    const TableDef &table = tableOf(query.table);
    if (query.noRows)
        return RecordSet::openTable(db, table.name, QStringLiteral("1=0"));
    const Where w = whereOf(db, table, query.filters);
    return RecordSet::openTable(db, table.name, w.text, w.params, orderOf(table, query.orderBy));
}

qint64 countRows(Database &db, const Query &query)
{
    const TableDef &table = tableOf(query.table);
    const Where w = whereOf(db, table, query.filters);
    return db.scalar(QStringLiteral("select count(*) from %1%2").arg(quoted(table.name), whereClause(w)), w.params).toLongLong();
}

QStringList distinctValues(Database &db, const Query &query, const QString &column)
{
    const TableDef &table = tableOf(query.table);
    const Where w = whereOf(db, table, query.filters);
    const QString selected = columnOf(table, column);
    QString sql = QStringLiteral("select %1 from %2%3 group by %1").arg(selected, quoted(table.name), whereClause(w));
    // Without an order the values come in the order they were first stored.
    sql += QStringLiteral(" order by ")
        + (query.orderBy.isEmpty() ? QStringLiteral("min(rowid)") : groupedOrder(table, query.orderBy, {selected}));
    const RecordSet rows = RecordSet::open(db, sql, w.params);
    QStringList values;
    values.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        values << displayText(rows.value(i, 0));
    return values;
}

std::vector<QStringList> distinctPaths(Database &db, const QString &tableName, const QStringList &columns)
{
    const TableDef &table = tableOf(tableName);
    QStringList cols;
    for (const QString &c : columns)
        cols << columnOf(table, c);
    const RecordSet rows = RecordSet::open(
        db, QStringLiteral("select %1 from %2 group by %1 order by %3").arg(cols.join(QLatin1Char(',')), quoted(table.name), orderOf(table, columns)));
    std::vector<QStringList> paths;
    paths.reserve(size_t(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        QStringList path;
        for (int c = 0; c < columns.size(); ++c)
            path << displayText(rows.value(r, c));
        paths.push_back(std::move(path));
    }
    return paths;
}

RecordSet distinctValueRows(Database &db, const QString &tableName, const QString &column)
{
    const TableDef &table = tableOf(tableName);
    const QString kept = columnOf(table, column);
    QStringList select;
    for (const ColumnDef &c : table.columns)
        select << (quoted(c.name) == kept ? kept : QStringLiteral("null as ") + quoted(c.name));
    return RecordSet::open(db, QStringLiteral("select %1 from %2 group by %4 order by %3")
                                   .arg(select.join(QLatin1Char(',')), quoted(table.name), orderOf(table, {column}), kept));
}

QStringList columnValues(Database &db, const Query &query, const QString &column)
{
    const TableDef &table = tableOf(query.table);
    const Where w = whereOf(db, table, query.filters);
    QString sql = QStringLiteral("select %1 from %2%3").arg(columnOf(table, column), quoted(table.name), whereClause(w));
    // Unlike distinctValues, every matching row is listed, duplicates included, in stored order
    // unless orderBy is given.
    sql += QStringLiteral(" order by ") + (query.orderBy.isEmpty() ? QStringLiteral("rowid") : orderOf(table, query.orderBy));
    const RecordSet rows = RecordSet::open(db, sql, w.params);
    QStringList values;
    values.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        values << displayText(rows.value(i, 0));
    return values;
}

RecordSet openGroupsOf(Database &db, const Query &matching, const QStringList &groupColumns)
{
    const TableDef &table = tableOf(matching.table);
    const Where exists = groupsHolding(db, table, matching, groupColumns);
    QStringList columns;
    for (const auto &c : table.columns)
        columns << quoted(table.name) + QLatin1Char('.') + quoted(c.name);
    const QString sql = QStringLiteral("select %2 from %1 where %3 order by rowid").arg(quoted(table.name), columns.join(QLatin1Char(',')), exists.text);
    return RecordSet::open(db, sql, exists.params);
}

std::vector<TallyRow> tally(Database &db, const Tally &what)
{
    const TableDef &table = tableOf(what.rows.table);
    Where w = whereOf(db, table, what.rows.filters);
    if (what.within) {
        const Where exists = groupsHolding(db, table, *what.within, what.sameGroup);
        // The exists parameters go after the filter parameters, matching the order of their "?"
        // marks in the text.
        w.text = w.text.isEmpty() ? exists.text : w.text + QStringLiteral(" and ") + exists.text;
        w.params += exists.params;
    }
    // A missing value and the empty text are one group, as the grid shows them alike.
    auto valuesOf = [&](const QStringList &columns) {
        QStringList values;
        for (const QString &c : columns)
            values << QStringLiteral("coalesce(%1,'')").arg(columnOf(table, c));
        return values;
    };
    auto named = [](const QStringList &values, const QString &prefix) {
        QStringList list;
        for (int i = 0; i < values.size(); ++i)
            list << values[i] + QStringLiteral(" as ") + prefix + QString::number(i);
        return list;
    };
    auto ordered = [](const QStringList &values) {
        QStringList list;
        for (const QString &v : values)
            list << v + kOrder;
        return list.join(QLatin1Char(','));
    };
    const int n = int(what.groupBy.size());
    const QStringList keys = valuesOf(what.groupBy);
    QString sql;
    QVariantList params;
    if (what.unitColumns.isEmpty()) {
        // Grouped by the bare columns, which is what lets a grouped count run
        // as fast as the store can; a missing value and the empty text are
        // joined below.
        QStringList bare;
        for (const QString &c : what.groupBy)
            bare << columnOf(table, c);
        // Without unit columns, each result row is one group with its row count, its sum and 0
        // marked.
        const QString sum = what.sumColumn.isEmpty() ? QStringLiteral("0") : db.sumOfNumbers(columnOf(table, what.sumColumn));
        sql = QStringLiteral("select %1, count(*), %2, 0 from %3%4 group by %1")
                  .arg(bare.join(QLatin1Char(',')), sum, quoted(table.name), whereClause(w));
        params = w.params;
    } else {
        // One inner row per unit with its own sum; the outer select counts
        // the units of each group and those whose sum is above 0.
        const QString sum = what.sumColumn.isEmpty() ? QStringLiteral("0") : db.sumOfNumbers(columnOf(table, what.sumColumn));
        params = w.params;
        const QStringList units = valuesOf(what.unitColumns);
        QStringList outer;
        for (int i = 0; i < n; ++i)
            outer << QStringLiteral("k") + QString::number(i);
        // A unit counts as marked only when its sum is above 0.005. Example: a group holding unit
        // a with sum 2 and unit b with sum 0 gives count 2, sum 2 and marked 1.
        sql = QStringLiteral("select %1, count(*), sum(unitsum), sum(case when unitsum > 0.005 then 1 else 0 end) "
                             "from (select %2, %3 as unitsum from %4%5 group by %6) as units group by %1 order by %7")
                  .arg(outer.join(QLatin1Char(',')), (named(keys, QStringLiteral("k")) + named(units, QStringLiteral("u"))).join(QLatin1Char(',')),
                       sum, quoted(table.name), whereClause(w), (keys + units).join(QLatin1Char(',')), ordered(outer));
    }
    const RecordSet rows = RecordSet::open(db, sql, params);
    std::vector<TallyRow> result;
    result.reserve(size_t(rows.size()));
    QHash<QStringList, size_t> seen;
    for (int r = 0; r < rows.size(); ++r) {
        TallyRow row;
        for (int c = 0; c < n; ++c)
            row.keys << displayText(rows.value(r, c));
        row.count = rows.value(r, n).toLongLong();
        row.sum = rows.value(r, n + 1).toDouble();
        row.marked = rows.value(r, n + 2).toLongLong();
        // Rows whose displayed keys are equal are merged by adding their counts, sums and marks,
        // so groups the store kept apart but that display alike become one.
        if (const auto it = seen.constFind(row.keys); it != seen.cend()) {
            TallyRow &same = result[*it];
            same.count += row.count;
            same.sum += row.sum;
            same.marked += row.marked;
            continue;
        }
        seen.insert(row.keys, result.size());
        result.push_back(std::move(row));
    }
    // The few groups are put in the office's order here rather than by the
    // store, which would sort every row with the Chinese order to group them.
    std::sort(result.begin(), result.end(), [](const TallyRow &a, const TallyRow &b) {
        // Keys are compared column by column with compareChinese. The first unequal column
        // decides, and equal keys compare false.
        for (int c = 0; c < a.keys.size(); ++c)
            if (const int order = compareChinese(a.keys[c], b.keys[c]); order != 0)
                return order < 0;
        return false;
    });
    return result;
}

double sumOf(Database &db, const Query &query, const QString &column)
{
    const TableDef &table = tableOf(query.table);
    const Where w = whereOf(db, table, query.filters);
    return db.scalar(QStringLiteral("select %1 from %2%3").arg(db.sumOfNumbers(columnOf(table, column)), quoted(table.name), whereClause(w)),
                     w.params)
        .toDouble();
}

void appendRows(Database &db, const QString &tableName, const std::vector<QVariantMap> &rows)
{
    const TableDef &table = tableOf(tableName);
    // All rows go into one transaction, committed only after the last insert returns.
    Transaction t(db);
    for (const QVariantMap &row : rows)
        insertRow(db, table, row);
    t.commit();
}

void replaceRows(Database &db, const Query &which, const std::vector<QVariantMap> &rows)
{
    const TableDef &table = tableOf(which.table);
    const Where w = whereOf(db, table, which.filters);
    // Under the record's lock: two desks replacing one standard at once leave
    // one of them whole, never both mixed.
    withKeyLock(db, which, [&] {
        db.exec(QStringLiteral("delete from %1%2").arg(quoted(table.name), whereClause(w)), w.params);
        for (const QVariantMap &row : rows)
            insertRow(db, table, row);
    });
}

qint64 appendRowsUpTo(Database &db, const Query &key, const std::vector<QVariantMap> &rows, qint64 most)
{
    qint64 held = 0;
    withKeyLock(db, key, [&] {
        held = countRows(db, key);
        // Nothing is added unless all rows fit. Example: held 3, 2 rows and most 4 give 5 > 4, so
        // nothing is added and 3 is returned. The count and the append share the lock, so the
        // count cannot go stale between them.
        if (held + qint64(rows.size()) <= most)
            appendRows(db, key.table, rows);
    });
    return held;
}

bool appendRowsIfAbsent(Database &db, const Query &key, const std::vector<QVariantMap> &rows)
{
    // With most equal to the row count, the rows fit only when none are held, so true means they
    // were added. Empty rows with nothing held also give true.
    return appendRowsUpTo(db, key, rows, qint64(rows.size())) == 0;
}

int updateRows(Database &db, const Query &which, const QVariantMap &input)
{
    const TableDef &table = tableOf(which.table);
    QVariantMap values = input;
    schema::prepareValues(table.name, values);
    const Where w = whereOf(db, table, which.filters);
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << columnOf(table, it.key()) + QStringLiteral("=?");
        params << it.value();
    }
    // Nothing to set returns 0 without running a statement.
    if (sets.isEmpty())
        return 0;
    // The set marks come first in the statement, so the where parameters are appended after the
    // set values.
    params += w.params;
    return db.exec(QStringLiteral("update %1 set %2%3").arg(quoted(table.name), sets.join(QLatin1Char(',')), whereClause(w)), params);
}

int deleteRows(Database &db, const Query &which)
{
    const TableDef &table = tableOf(which.table);
    const Where w = whereOf(db, table, which.filters);
    // With no filters the where clause is empty and every row of the table is deleted.
    return db.exec(QStringLiteral("delete from %1%2").arg(quoted(table.name), whereClause(w)), w.params);
}

} // namespace data
