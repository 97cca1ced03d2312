#include "data/recordset.h"

#include "data/schema.h"

#include <sqlite3.h>

namespace data {

QString displayText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

RecordSet RecordSet::open(Database &db, const QString &sql, const QVariantList &params)
{
    RecordSet set;
    set.m_db = &db;
    set.m_sql = sql;
    set.m_params = params;
    set.load();
    return set;
}

RecordSet RecordSet::openTable(Database &db, const QString &table, const QString &where, const QVariantList &params,
                               const QString &orderBy)
{
    RecordSet set;
    set.m_db = &db;
    set.m_table = table;
    set.m_where = where;
    set.m_orderBy = orderBy;
    set.m_params = params;
    set.load();
    return set;
}

void RecordSet::requery()
{
    if (m_db)
        load();
}

void RecordSet::load()
{
    m_current = 0;
    m_rows.clear();
    m_rowids.clear();
    m_pages.clear();
    m_columns.clear();
    if (m_table.isEmpty()) {
        sqlite3_stmt *stmt = m_db->prepare(m_sql, m_params);
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i)
            m_columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = columnValue(stmt, i);
            m_rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            m_db->fail(QStringLiteral("读取数据库失败。"));
        return;
    }
    m_columns = m_db->columnsOf(m_table);
    if (m_columns.isEmpty())
        throw DbError(QStringLiteral("数据库中没有数据表“%1”。").arg(m_table), QStringLiteral("no such table: ") + m_table);
    QString sql = QStringLiteral("select rowid from \"%1\"").arg(m_table);
    if (!m_where.isEmpty())
        sql += QStringLiteral(" where ") + m_where;
    if (!m_orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + m_orderBy;
    sqlite3_stmt *stmt = m_db->prepare(sql, m_params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        m_rowids.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        m_db->fail(QStringLiteral("读取数据库失败。"));
}

void RecordSet::fetchPage(int page) const
{
    const int from = page * kPageSize;
    const int to = std::min<int>(from + kPageSize, m_rowids.size());
    QString sql = QStringLiteral("select rowid, * from \"%1\" where rowid in (").arg(m_table);
    QVariantList ids;
    for (int i = from; i < to; ++i) {
        sql += i == from ? QStringLiteral("?") : QStringLiteral(",?");
        ids << m_rowids.at(i);
    }
    sql += QLatin1Char(')');
    QHash<qint64, QVector<QVariant>> byId;
    sqlite3_stmt *stmt = m_db->prepare(sql, ids);
    const int n = int(m_columns.size());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = columnValue(stmt, i + 1);
        byId.insert(sqlite3_column_int64(stmt, 0), std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        m_db->fail(QStringLiteral("读取数据库失败。"));
    QVector<QVector<QVariant>> rows;
    rows.reserve(to - from);
    for (int i = from; i < to; ++i)
        rows.push_back(byId.value(m_rowids.at(i), QVector<QVariant>(n))); // a row deleted meanwhile reads empty
    m_pages.insert(page, std::move(rows));
}

int RecordSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int RecordSet::checkedColumn(const QString &name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw DbError(QStringLiteral("数据中没有字段“%1”。").arg(name), QStringLiteral("no such column: ") + name);
    return c;
}

QVariant RecordSet::value(int row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= columnCount())
        return {};
    if (m_table.isEmpty())
        return m_rows.at(row).at(column);
    const int page = row / kPageSize;
    if (!m_pages.contains(page))
        fetchPage(page);
    return m_pages.value(page).at(row % kPageSize).at(column);
}

QVariant RecordSet::value(int row, const QString &column) const { return value(row, checkedColumn(column)); }

QString RecordSet::text(int row, const QString &column) const { return displayText(value(row, column)); }

QDate RecordSet::date(const QString &column) const
{
    const QString t = text(column);
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

qint64 RecordSet::integer(const QString &column) const { return text(column).trimmed().toLongLong(); }

void RecordSet::requireTable() const
{
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("这些记录不能修改。"), QStringLiteral("record set is read-only"));
}

int RecordSet::insert(const QVariantMap &input)
{
    requireTable();
    QVariantMap values = input;
    schema::prepareValues(m_table, values);
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << QStringLiteral("\"%1\"").arg(m_columns.value(checkedColumn(it.key())));
        marks << QStringLiteral("?");
        params << it.value();
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("insert into \"%1\" default values").arg(m_table)
        : QStringLiteral("insert into \"%1\" (%2) values (%3)").arg(m_table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    m_db->exec(sql, params);
    const qint64 id = m_db->lastInsertRowid();
    m_rowids.push_back(id);
    const int row = int(m_rowids.size()) - 1;
    m_pages.remove(row / kPageSize);
    m_current = row;
    return row;
}

void RecordSet::update(int row, const QVariantMap &input)
{
    requireTable();
    if (row < 0 || row >= size())
        return;
    QVariantMap values = input;
    schema::prepareValues(m_table, values);
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets << QStringLiteral("\"%1\"=?").arg(m_columns.value(checkedColumn(it.key())));
        params << it.value();
    }
    params << m_rowids.at(row);
    m_db->exec(QStringLiteral("update \"%1\" set %2 where rowid=?").arg(m_table, sets.join(QLatin1Char(','))), params);
    m_pages.remove(row / kPageSize);
}

void RecordSet::remove(int row)
{
    deleteStored(row);
    forget(row);
}

void RecordSet::deleteStored(int row)
{
    requireTable();
    if (row < 0 || row >= size())
        return;
    m_db->exec(QStringLiteral("delete from \"%1\" where rowid=?").arg(m_table), {m_rowids.at(row)});
}

void RecordSet::forget(int row)
{
    if (row < 0 || row >= m_rowids.size())
        return;
    m_rowids.remove(row);
    // Pages from this one on have shifted by one row.
    const int firstPage = row / kPageSize;
    for (auto it = m_pages.begin(); it != m_pages.end();)
        it = it.key() >= firstPage ? m_pages.erase(it) : std::next(it);
    if (m_current >= size())
        m_current = std::max(0, size() - 1);
}

} // namespace data
