#pragma once
// The query builder: every statement the record screens run is described
// here as data (table, filters, order) and turned into SQL in one place.
// Column names are checked against the schema, values are always bound, and
// what is particular to the store's dialect (rowid, collations) stays inside.
#include "data/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace data {

enum class Compare { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// The comparison an operator box names (">", "<", "=", ">=", "<=", "<>"); false when it names none.
bool compareFromText(const QString &text, Compare &out);

// One term of a where clause: column <op> value.
struct Filter {
    QString column;
    QVariant value;
    Compare op = Compare::Equal;
    // A missing value counts as the empty text (browse trees list both under one empty node).
    bool nullAsEmpty = false;
    // Compared as numbers: the column's text and the value are read as numbers.
    bool numeric = false;
};

struct Query {
    QString table;
    std::vector<Filter> filters = {};
    QStringList orderBy = {}; // ascending, in the order operators expect for Chinese text
    bool noRows = false;      // an empty result that still carries the table's columns
};

// The rows of a query as a changeable table record set (rows kept by rowid).
RecordSet openRows(Database &db, const Query &query);
// select count(*) of the query's rows.
qint64 countRows(Database &db, const Query &query);
// The distinct values of one column of the query's rows as texts (null reads as empty).
QStringList distinctValues(Database &db, const Query &query, const QString &column);
// The distinct combinations of the first n columns, ascending: one string list per combination.
std::vector<QStringList> distinctPaths(Database &db, const QString &table, const QStringList &columns);
// One read-only row per distinct value of `column`, every other column of the table empty.
RecordSet distinctValueRows(Database &db, const QString &table, const QString &column);
// The values of one column of the query's rows as texts, every row in stored order (repeats kept).
QStringList columnValues(Database &db, const Query &query, const QString &column);
// The rows of every group that holds at least one row of the query: a group
// is the rows sharing the values of groupColumns (missing read as empty).
// Read-only, in stored order. Term grids show whole standards or score
// sheets found by one of their rows.
RecordSet openGroupsOf(Database &db, const Query &matching, const QStringList &groupColumns);
// The sum of a column over the query's rows, read as numbers.
double sumOf(Database &db, const Query &query, const QString &column);

// Grouped counts and sums in the store, for charts of a result: one row per
// distinct combination of `groupBy` among the rows of `rows`, ascending.
struct Tally {
    Query rows;                     // the rows counted (table and filters; its order is not used)
    QStringList groupBy;
    QString sumColumn = {};         // also summed per group, read as numbers
    // Counted per unit instead of per row: the distinct combinations of these
    // columns within a group (a student is grade, class and number). With a
    // sum, the units whose own sum is above 0 are counted as marked (the
    // students who still owe); sums of cents count from half a cent on.
    QStringList unitColumns = {};
    // Only the rows of groups (rows sharing `sameGroup`) that hold at least
    // one row of `within`: the students a grade statistic selected.
    std::optional<Query> within = {};
    QStringList sameGroup = {};
};

struct TallyRow {
    QStringList keys;   // the group's values, as texts (missing reads as empty)
    qint64 count = 0;   // rows, or units
    double sum = 0;     // of sumColumn
    qint64 marked = 0;  // units whose sum is above 0
};

std::vector<TallyRow> tally(Database &db, const Tally &what);

// Appends the rows in one transaction: all of them or none.
void appendRows(Database &db, const QString &table, const std::vector<QVariantMap> &rows);
// Deletes the query's rows and appends the new ones in one transaction,
// under the lock of the record the query names (data/keylock.h).
void replaceRows(Database &db, const Query &which, const std::vector<QVariantMap> &rows);
// Appends the rows when the key's query finds none, in one unit under the
// key's lock; false (nothing written) when the record is there already.
bool appendRowsIfAbsent(Database &db, const Query &key, const std::vector<QVariantMap> &rows);
// Appends the rows when the group the key's query finds then holds at most
// `most` rows, in one unit under the key's lock (two desks adding at once
// cannot pass the limit together). Returns how many rows the group held
// before; nothing is written when the rows did not fit.
qint64 appendRowsUpTo(Database &db, const Query &key, const std::vector<QVariantMap> &rows, qint64 most);
// Sets the given columns of the query's rows; returns how many rows changed.
int updateRows(Database &db, const Query &which, const QVariantMap &values);
// Deletes the query's rows; returns how many.
int deleteRows(Database &db, const Query &which);

} // namespace data
