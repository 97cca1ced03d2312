#pragma once
// Rows of one table or one select, with a current row for the handlers that
// walk them. A table record set remembers each row by its rowid, so two
// identical rows are told apart, and fetches its rows in pages on demand so
// that 100,000 rows open at once. A table set in stored order also reads its
// rowids in steps: opening it reads the first ones only, and the rest come
// when a row further on, the size or the whole set is asked for.
#include "data/database.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <vector>

namespace data {

class RecordSet {
public:
    RecordSet() = default;
    // A read-only result of any select; its rows are read at once.
    static RecordSet open(Database &db, const QString &sql, const QVariantList &params = {});
    // The rows of one table in stored order (or by orderBy), filtered by a
    // where clause whose values are bound; the rows can be changed.
    static RecordSet openTable(Database &db, const QString &table, const QString &where = {},
                               const QVariantList &params = {}, const QString &orderBy = {});

    bool isOpen() const { return m_db != nullptr; }
    // A copy that reads through another connection to the same school (one
    // of another thread): the rows already known are kept, the rest are read
    // there.
    RecordSet readingThrough(Database &db) const;
    // Reads the statement again (the current row goes back to the first).
    void requery();

    // RecordCount (reads every rowid not read yet)
    int size() const;
    bool isEmpty() const;
    // Rows whose rowids are read so far, without reading more; and whether
    // that is every row. For a grid that shows the first rows at once.
    int loadedRows() const { return m_table.isEmpty() ? int(m_rows.size()) : int(m_rowids.size()); }
    bool allLoaded() const { return m_table.isEmpty() || m_allRead; }
    // Reads the next step of rowids (at least `rows` of them, when there are).
    void loadMore(int rows) const;
    int columnCount() const { return int(m_columns.size()); }
    const QStringList &columnNames() const { return m_columns; }
    // Case-insensitive look-up; -1 when the column is not in the set.
    int columnIndex(const QString &name) const;

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &column) const;
    // Hands every row, in order, to `sink` as the listed columns' raw cells,
    // without keeping the rows: for reports of any size.
    void forEachRow(const std::vector<int> &columns, const std::function<void(int row, const RawCell *cells)> &sink) const;
    // Null reads as empty text; a date reads as yyyy-MM-dd.
    QString text(int row, const QString &column) const;

    // Cursor: First / Next / Eof and fields of the current row.
    void first() { m_current = 0; }
    void next() { ++m_current; }
    bool eof() const { return m_current >= size(); }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row) { m_current = row; }
    QString text(const QString &column) const { return text(m_current, column); }
    QDate date(const QString &column) const;
    qint64 integer(const QString &column) const;
    QVariant value(const QString &column) const { return value(m_current, column); }

    // Writes (table record sets only). Values are keyed by column name; every
    // write is checked against the column widths before it reaches the store.
    bool isTable() const { return !m_table.isEmpty(); }
    const QString &table() const { return m_table; }
    qint64 rowid(int row) const;
    // Appends a row and makes it current; returns its index.
    int insert(const QVariantMap &values);
    void update(int row, const QVariantMap &values);
    void remove(int row);
    // The two halves of remove: delete the stored row, then drop it from the set.
    void deleteStored(int row);
    void forget(int row);
    Database *database() const { return m_db; }

private:
    // Rows of one page of a table set, cells row by row.
    struct Page {
        int number = -1;
        quint64 lastUse = 0;
        QVector<QVariant> cells;
        // Each row's version as read, where the store keeps versions: a
        // write checks that nobody changed the row since.
        QVector<QString> versions;
    };
    void load();
    // Reads rowids until at least `rows` are known or none are left.
    void ensureRows(int rows) const;
    void readRowids(int limit) const;
    const Page &page(int number) const;
    void dropPagesFrom(int number);
    // Reads the rows of one page's rowids; `take` gets each row's position in the page and its statement.
    // With `version`, the store's row version is read after the columns.
    void readPage(int number, const std::vector<int> &columns, const std::function<void(int, const Statement &)> &take,
                  const QString &version = {}) const;
    void dropPageOf(int row);
    void requireTable() const;
    int checkedColumn(const QString &name) const;

    static constexpr int kPageSize = 256;
    // Rowids read when a set in stored order opens, and at least per later step.
    static constexpr int kFirstRowids = 2048;
    static constexpr int kRowidStep = 16384;
    // Pages kept at once: a grid scrolled through a million rows holds a window, not the table.
    static constexpr size_t kMaxPages = 64;
    Database *m_db = nullptr;
    QString m_sql;
    QVariantList m_params;
    QString m_table;
    QString m_where;
    QString m_orderBy;
    QStringList m_columns;
    mutable QVector<qint64> m_rowids;                  // table sets: the rowids read so far
    mutable bool m_allRead = true;                     // no rowid is left to read
    mutable qint64 m_readAfter = 0;                    // the next step starts after this rowid
    mutable std::vector<Page> m_pages;                 // table sets: the window of fetched pages
    mutable quint64 m_useClock = 0;
    mutable size_t m_lastPage = 0;                     // where the last look-up hit
    QVector<QVector<QVariant>> m_rows;                 // plain selects
    int m_current = 0;
};

// The operator's text for a value read from the store: null is empty.
QString displayText(const QVariant &value);

} // namespace data
