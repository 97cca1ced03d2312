#pragma once
// The tables of the system as data: columns in stored order with their
// captions, kinds and widths, and the permission flags of UserTab.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace data {

class Database;

enum class ColumnKind {
    Text,    // text of at most width characters
    Date,    // a date without a time of day, stored as yyyy-MM-dd
    Integer, // a whole number kept as its decimal text (the scores)
};

struct ColumnDef {
    QString name;
    QString caption;
    ColumnKind kind = ColumnKind::Text;
    int width = 255; // characters; 0 means no limit
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QStringList columnNames() const;
    const ColumnDef *column(const QString &name) const; // case-insensitive
};

struct PermissionFlag {
    int number; // 1..51, also the number of the user screens' check box
    QString column;
    QString caption;
};

namespace schema {

const std::vector<TableDef> &tables();
const TableDef *findTable(const QString &name); // case-insensitive
const ColumnDef *findColumn(const QString &table, const QString &column);
// The nine record sets the transfer tools carry, in transfer order.
QStringList transferableTables();
const std::vector<PermissionFlag> &permissionFlags();

// Checks widths and dates of values about to be written to a table, and
// brings dates to their stored form (yyyy-MM-dd, empty text as null).
// Throws DbError naming the column of the first bad value.
void prepareValues(const QString &table, QVariantMap &values);
void checkWidths(const QString &table, const QVariantMap &values);
// Widths count characters as the store does: a character outside the basic
// plane (an emoji, a rare Han character) is one, not its two UTF-16 units.
qsizetype characterCount(const QString &text);
QString describeBadValue(const QString &table, const QString &column, bool badDate);
// True when the text fits the column's width (characters, as the store counts them); any text fits an unbounded column.
bool fitsWidth(const QString &table, const QString &column, const QString &text);
// The sentence for a store's refused width or date check ("CHECK constraint
// failed: len_<table>_<column>" / "date_<table>_<column>"), or the fallback.
QString explainCheckFailure(const QString &reason, const QString &fallback);

// create table statement of the file store with its width and date checks
QString createStatement(const TableDef &table);
void createTables(Database &db, const QStringList &tableNames);

} // namespace schema
} // namespace data
