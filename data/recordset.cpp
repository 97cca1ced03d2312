/*
 * Holds the rows of a query in one of two forms. A set opened from a statement reads every row
 * into m_rows at once and refuses edits. A table set keeps only the rowids of its rows and reads
 * cell values one page at a time into a small window of cached pages, replacing the page used
 * longest ago. Without an order the rowids arrive in batches, each continuing after the last rowid
 * read, so the first rows are ready before the rest; with an order they are all read at once.
 * Inserts, updates and deletes work by rowid and drop the cached pages they make stale.
 */
#include "data/recordset.h"

#include "data/scancache.h"
#include "data/schema.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <limits>

namespace data {

QString displayText(const QVariant &value)
{
    // A null value and an invalid value both show as the empty text.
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
    // Statement sets and ordered table sets hold all their rowids once load returns; only the
    // unordered branch below clears this flag.
    m_allRead = true;
    m_pages.clear();
    m_lastPage = 0;
    m_columns.clear();
    if (m_table.isEmpty()) {
        const auto stmt = m_db->prepare(m_sql, m_params);
        const int n = stmt->columnCount();
        for (int i = 0; i < n; ++i)
            m_columns << stmt->columnName(i);
        while (stmt->next()) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = stmt->value(i);
            m_rows.push_back(std::move(row));
        }
        return;
    }
    m_columns = m_db->columnsOf(m_table);
    if (m_columns.isEmpty())
        throw DbError(QStringLiteral("数据库中没有数据表“%1”。").arg(m_table), QStringLiteral("no such table: ") + m_table);
    if (m_orderBy.isEmpty()) {
        // Stored order is rowid order: the rowids can be read in steps, each
        // going on after the last one read, and the first rows show at once.
        m_allRead = false;
        // Starting after the smallest possible rowid makes the first batch begin at the start of
        // the table.
        m_readAfter = std::numeric_limits<qint64>::min();
        readRowids(kFirstRowids);
        return;
    }
    QString sql = QStringLiteral("select rowid from \"%1\"").arg(m_table);
    if (!m_where.isEmpty())
        sql += QStringLiteral(" where ") + m_where;
    sql += QStringLiteral(" order by ") + m_orderBy;
    // Every matching rowid at once, from a store that reads them in steps.
    const auto stmt = m_db->prepareScan(sql, m_params);
    while (stmt->next())
        m_rowids.push_back(stmt->integer(0));
}

void RecordSet::readRowids(int limit) const
{
    QString sql = QStringLiteral("select rowid from \"%1\" where ").arg(m_table);
    // The filter is put in brackets so that an "or" inside it cannot escape the "and rowid > ?"
    // that follows.
    if (!m_where.isEmpty())
        sql += QLatin1Char('(') + m_where + QStringLiteral(") and ");
    sql += QStringLiteral("rowid > ? order by rowid limit ?");
    QVariantList params = m_params;
    // A negative limit asks for every remaining rowid: the limit becomes the largest qint64 and
    // the scanning statement is used.
    params << m_readAfter << (limit < 0 ? std::numeric_limits<qint64>::max() : qint64(limit));
    const auto stmt = limit < 0 ? m_db->prepareScan(sql, params) : m_db->prepare(sql, params);
    int read = 0;
    while (stmt->next()) {
        m_readAfter = stmt->integer(0);
        m_rowids.push_back(m_readAfter);
        ++read;
    }
    // A batch shorter than its limit means no matching rowids remain: asking for 4096 and getting
    // 100 ends the reading.
    if (limit < 0 || read < limit)
        m_allRead = true;
}

void RecordSet::ensureRows(int rows) const
{
    while (!m_allRead && int(m_rowids.size()) < rows)
        readRowids(rows == INT_MAX ? -1 : std::max(kRowidStep, rows - int(m_rowids.size())));
}

void RecordSet::loadMore(int rows) const
{
    if (!m_table.isEmpty() && !m_allRead)
        readRowids(std::max(rows, 1));
}

int RecordSet::size() const
{
    if (m_table.isEmpty())
        return int(m_rows.size());
    // The size of a table set needs every rowid, so this call reads the rest of the table.
    ensureRows(INT_MAX);
    return int(m_rowids.size());
}

bool RecordSet::isEmpty() const
{
    if (m_table.isEmpty())
        return m_rows.isEmpty();
    // Deciding whether the set is empty needs only one rowid, not the whole count.
    ensureRows(1);
    return m_rowids.isEmpty();
}

qint64 RecordSet::rowid(int row) const
{
    if (row < 0)
        return -1;
    ensureRows(row + 1);
    // A row past the end of the set gives -1, which update and deleteStored take as no row.
    return m_rowids.value(row, -1);
}

void RecordSet::readPage(int number, const std::vector<int> &columns, const std::function<void(int, const Statement &)> &take,
                         const QString &version) const
{
    const int from = number * kPageSize;
    const int to = std::min<int>(from + kPageSize, int(m_rowids.size()));
    if (from >= to)
        return;
    QStringList names;
    for (int c : columns)
        names << QLatin1Char('"') + m_columns.at(c) + QLatin1Char('"');
    if (!version.isEmpty())
        names << version;
    const QString head = QStringLiteral("select rowid%1%2 from \"%3\" ")
                             .arg(names.isEmpty() ? QString() : QStringLiteral(","), names.join(QLatin1Char(',')), m_table);
    qint64 low = m_rowids.at(from), high = low;
    // A merge is possible only when the rowids are ascending; an ordered set may list its rowids
    // in any order.
    const bool ascending = std::is_sorted(m_rowids.begin() + from, m_rowids.begin() + to);
    for (int i = from + 1; i < to; ++i) {
        low = std::min(low, m_rowids.at(i));
        high = std::max(high, m_rowids.at(i));
    }
    // Rows in rowid order over a narrow range: one range read, matched in step.
    if (ascending && high - low < 4 * kPageSize) {
        const auto stmt = m_db->prepare(head + QStringLiteral("where rowid between ? and ? order by rowid"), {low, high});
        int i = from;
        while (i < to && stmt->next()) {
            const qint64 id = stmt->integer(0);
            while (i < to && m_rowids.at(i) < id)
                ++i; // a row deleted meanwhile reads empty
            if (i < to && m_rowids.at(i) == id)
                take(i - from, *stmt);
        }
    } else {
        QString sql = head + QStringLiteral("where rowid in (");
        QVariantList ids;
        QHash<qint64, int> position;
        for (int i = from; i < to; ++i) {
            sql += i == from ? QStringLiteral("?") : QStringLiteral(",?");
            ids << m_rowids.at(i);
            // An in list can return rows in any order, so each rowid is mapped to its place within
            // the page.
            position.insert(m_rowids.at(i), i - from);
        }
        sql += QLatin1Char(')');
        const auto stmt = m_db->prepare(sql, ids);
        while (stmt->next())
            take(position.value(stmt->integer(0)), *stmt);
    }
}

const RecordSet::Page &RecordSet::page(int number) const
{
    // The page used last is checked first, with no search.
    if (m_lastPage < m_pages.size() && m_pages[m_lastPage].number == number)
        return m_pages[m_lastPage];
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].number == number) {
            m_pages[i].lastUse = ++m_useClock;
            m_lastPage = i;
            return m_pages[i];
        }
    // Not in the window: read it into a free place, or over the page used longest ago.
    ensureRows((number + 1) * kPageSize);
    size_t slot = m_pages.size();
    // Once kMaxPages pages are held, the page with the smallest lastUse is overwritten.
    if (m_pages.size() >= kMaxPages) {
        slot = 0;
        for (size_t i = 1; i < m_pages.size(); ++i)
            if (m_pages[i].lastUse < m_pages[slot].lastUse)
                slot = i;
    } else {
        m_pages.emplace_back();
    }
    Page &p = m_pages[slot];
    const int n = int(m_columns.size());
    const int rows = std::min<int>(kPageSize, int(m_rowids.size()) - number * kPageSize);
    // If the read throws, the slot keeps number -1, so no later lookup mistakes its partial
    // contents for the page.
    p.number = -1; // invalid until read completely
    // Cells are stored row by row: cell (r, c) is at r * n + c. Rows the store did not return stay
    // invalid and show as empty.
    p.cells = QVector<QVariant>(qsizetype(rows) * n);
    std::vector<int> all(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c)
        all[size_t(c)] = c;
    const QString version = m_db->rowVersion();
    p.versions = QVector<QString>(version.isEmpty() ? 0 : rows);
    readPage(
        number, all,
        [&](int row, const Statement &stmt) {
            QVariant *out = p.cells.data() + qsizetype(row) * n;
            for (int c = 0; c < n; ++c)
                out[c] = stmt.value(c + 1);
            if (!version.isEmpty())
                p.versions[row] = stmt.value(n + 1).toString();
        },
        version);
    p.number = number;
    p.lastUse = ++m_useClock;
    m_lastPage = slot;
    return p;
}

void RecordSet::dropPagesFrom(int number)
{
    std::erase_if(m_pages, [number](const Page &p) { return p.number >= number; });
    // Removing pages shifts their places, so the remembered slot goes back to 0; the bounds test
    // in page() also covers an empty window.
    m_lastPage = 0;
}

RecordSet RecordSet::readingThrough(Database &db) const
{
    RecordSet copy = *this;
    // The copy differs from this set only in the connection it reads through.
    copy.m_db = &db;
    return copy;
}

void RecordSet::forEachRow(const std::vector<int> &columns, const std::function<void(int, const RawCell *)> &sink) const
{
    std::vector<RawCell> cells(columns.size());
    std::vector<QByteArray> utf8(columns.size());
    if (m_table.isEmpty()) {
        for (int r = 0; r < int(m_rows.size()); ++r) {
            for (size_t j = 0; j < columns.size(); ++j) {
                const QVariant &v = m_rows.at(r).at(columns[j]);
                // One buffer per column is overwritten on the next row, so a sink must copy any
                // text it keeps after its call returns.
                utf8[j] = displayText(v).toUtf8();
                cells[j] = {utf8[j].constData(), int(utf8[j].size()), v.isNull()};
            }
            sink(r, cells.data());
        }
        return;
    }
    const ScanCache scan(*m_db);
    const auto emitEmpty = [&](int row) {
        std::fill(cells.begin(), cells.end(), RawCell{"", 0, true}); // a row deleted meanwhile reads empty
        sink(row, cells.data());
    };
    // Each row from 0 to the last reaches the sink once, in order, whether or not the store still
    // returned it. Missing rows arrive as null, empty cells.
    for (int number = 0;; ++number) {
        ensureRows((number + 1) * kPageSize);
        if (number * kPageSize >= int(m_rowids.size()))
            break;
        const int from = number * kPageSize;
        const int rows = std::min<int>(kPageSize, int(m_rowids.size()) - from);
        // Ascending rowids arrive in page order and go straight on; others are put in order first.
        const bool inOrder = std::is_sorted(m_rowids.begin() + from, m_rowids.begin() + from + rows);
        // Pages out of order copy each row's bytes and null flags here, then pass them on in row
        // order once the page has been read.
        std::vector<std::vector<QByteArray>> held(inOrder ? 0 : size_t(rows));
        std::vector<std::vector<bool>> nulls(inOrder ? 0 : size_t(rows));
        int next = 0;
        readPage(number, columns, [&](int row, const Statement &stmt) {
            if (inOrder) {
                // Rows of the page that the store skipped before this one are sent empty first, so
                // the sink sees row numbers without gaps.
                while (next < row)
                    emitEmpty(from + next++);
                for (size_t j = 0; j < columns.size(); ++j)
                    cells[j] = stmt.raw(int(j) + 1);
                sink(from + row, cells.data());
                next = row + 1;
                return;
            }
            held[size_t(row)].resize(columns.size());
            nulls[size_t(row)].resize(columns.size());
            for (size_t j = 0; j < columns.size(); ++j) {
                const RawCell cell = stmt.raw(int(j) + 1);
                held[size_t(row)][j] = QByteArray(cell.text, cell.bytes);
                nulls[size_t(row)][j] = cell.null;
            }
        });
        // After the page is read: for a page in order, this sends the trailing rows the store did
        // not return. Otherwise it sends the held rows, with empty ones for rows never returned.
        for (; next < rows; ++next) {
            if (inOrder || held[size_t(next)].empty()) {
                emitEmpty(from + next);
                continue;
            }
            for (size_t j = 0; j < columns.size(); ++j)
                cells[j] = {held[size_t(next)][j].constData(), int(held[size_t(next)][j].size()), nulls[size_t(next)][j]};
            sink(from + next, cells.data());
        }
    }
}

int RecordSet::columnIndex(const QString &name) const
{
    // Names match without regard to case; the result is -1 when none matches.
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
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (m_table.isEmpty())
        return row < m_rows.size() ? m_rows.at(row).at(column) : QVariant();
    ensureRows(row + 1);
    if (row >= m_rowids.size())
        return {};
    // If a page held 100 rows, row 250 would be row 50 of page 2, at cell 50 * n + column.
    return page(row / kPageSize).cells.at(qsizetype(row % kPageSize) * columnCount() + column);
}

QVariant RecordSet::value(int row, const QString &column) const { return value(row, checkedColumn(column)); }

QString RecordSet::text(int row, const QString &column) const { return displayText(value(row, column)); }

QDate RecordSet::date(const QString &column) const
{
    const QString t = text(column);
    // Only the first ten characters are read, as an ISO date, so any time after the date is
    // ignored. Any other text gives an invalid QDate.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

// Text that is not a whole number after trimming reads as 0.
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
        // Each name is written in the table's own spelling of the column. A name the table lacks
        // throws before anything is written.
        names << QStringLiteral("\"%1\"").arg(m_columns.value(checkedColumn(it.key())));
        marks << QStringLiteral("?");
        params << it.value();
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("insert into \"%1\" default values").arg(m_table)
        : QStringLiteral("insert into \"%1\" (%2) values (%3)").arg(m_table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    ensureRows(INT_MAX); // the new row goes after every row of the set
    // Having every rowid read already also stops a later batch, which continues after the last
    // rowid read, from returning the new row a second time.
    m_db->exec(sql, params);
    const qint64 id = m_db->lastInsertRowid();
    m_rowids.push_back(id);
    const int row = int(m_rowids.size()) - 1;
    // The page that now ends with the new row may be cached without it, so that page and any after
    // it are dropped.
    dropPagesFrom(row / kPageSize);
    m_current = row;
    return row;
}

void RecordSet::update(int row, const QVariantMap &input)
{
    requireTable();
    // A row outside the set changes nothing and raises no error.
    if (rowid(row) < 0)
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
    QString sql = QStringLiteral("update \"%1\" set %2 where rowid=?").arg(m_table, sets.join(QLatin1Char(',')));
    // Where several operators share the school, the row is written only as
    // this operator read it: a row someone else changed meanwhile is not
    // overwritten silently.
    const QString version = m_db->rowVersion();
    if (!version.isEmpty()) {
        const Page &p = page(row / kPageSize);
        sql += QStringLiteral(" and %1=?").arg(version);
        // The version comes from the cached page, as it was read; with no row version the update
        // has no such condition.
        params << p.versions.value(row % kPageSize);
    }
    const int changed = m_db->exec(sql, params);
    // Dropping the page makes the next read show the stored values and version, whether or not the
    // write matched.
    dropPageOf(row);
    if (!version.isEmpty() && changed == 0) {
        // A count of zero tells that the row was deleted rather than changed, which decides the
        // message.
        const bool gone = m_db->scalar(QStringLiteral("select count(*) from \"%1\" where rowid=?").arg(m_table), {m_rowids.at(row)})
                              .toLongLong()
            == 0;
        throw DbError(gone ? QStringLiteral("这条记录已被其他操作员删除，您的修改没有保存。")
                           : QStringLiteral("这条记录已被其他操作员修改，您的修改没有保存。表格已重新读取这条记录，请核对后再修改。"),
                      QStringLiteral("row changed by another connection"));
    }
}

void RecordSet::dropPageOf(int row)
{
    std::erase_if(m_pages, [number = row / kPageSize](const Page &p) { return p.number == number; });
    m_lastPage = 0;
}

void RecordSet::remove(int row)
{
    // The store is changed first, so a refused delete leaves the set as it was.
    deleteStored(row);
    forget(row);
}

void RecordSet::deleteStored(int row)
{
    requireTable();
    // Only the store changes here; forget then removes the row from the set, so a caller can
    // announce the removal between the two steps.
    if (rowid(row) < 0)
        return;
    m_db->exec(QStringLiteral("delete from \"%1\" where rowid=?").arg(m_table), {m_rowids.at(row)});
}

void RecordSet::forget(int row)
{
    if (row < 0 || row >= m_rowids.size())
        return;
    m_rowids.remove(row);
    // Pages from this one on have shifted by one row.
    dropPagesFrom(row / kPageSize);
    // The current row is kept in range only once every rowid is in. With 3 rows and current row 2,
    // removing row 2 makes it 1; removing the last row makes it 0.
    if (m_allRead && m_current >= int(m_rowids.size()))
        m_current = std::max(0, int(m_rowids.size()) - 1);
}

} // namespace data
