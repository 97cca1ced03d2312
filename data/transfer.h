#pragma once
// Moving record sets between two database files of the system. The export
// tool copies sets of the live database into a fresh copy of the template;
// the import tool appends the sets of a chosen file to the live database.
// Either way a source row is skipped when the destination already holds a
// row with the same values in the set's key columns.
#include "data/dberror.h"
#include "data/schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace data {

class Database;

struct TransferSet {
    int number = 0;  // 1..9: transfer order and the number of the windows' check box
    QString caption; // the check box caption
    QString table;
    // Every column of the table, as the schema has it. By kind: a text is
    // copied as text and a null written as empty text; a date keeps its null;
    // an integer is read as a whole number and written back as its decimal text.
    std::vector<ColumnDef> columns;
    QStringList key; // text columns compared when looking for the same row
};

// A failure while moving one set; nothing of the run was kept.
class TransferError : public DbError {
public:
    TransferError(const TransferSet *set, const DbError &cause)
        : DbError(cause.userMessage(), cause.reason()), m_set(set) {}
    // The set that failed; null when the run failed before any set.
    const TransferSet *set() const { return m_set; }

private:
    const TransferSet *m_set;
};

namespace transfer {

// The nine sets in transfer order.
const std::vector<TransferSet> &sets();
const TransferSet *findSet(int number);

struct Hooks {
    std::function<void(const TransferSet &)> setStarted;
    // 0..100 over the rows of all chosen sets; called when the value changes.
    std::function<void(int percent)> progress;
};

// What one chosen set brought: rows appended, and rows skipped because the
// destination held them already.
struct SetCount {
    int number = 0; // the set's number
    qint64 added = 0;
    qint64 skipped = 0;
};

struct Result {
    qint64 read = 0;  // source rows looked at
    qint64 added = 0; // rows appended to the destination
    QList<SetCount> sets; // per chosen set, in transfer order
};

// The operator's lines for a finished run, one per set:
// "学生档案：新增 12 条，已有而跳过 3 条".
QStringList countLines(const Result &result);

// Appends to dest the rows of the chosen sets (numbers, run in transfer
// order) that dest does not hold yet, all in one transaction: on failure dest
// is left as it was and a TransferError names the set.
Result copySets(Database &source, Database &dest, const QList<int> &setNumbers, const Hooks &hooks = {});

// True when both paths name the same file (existing or not).
bool sameFile(const QString &a, const QString &b);

// Throws DbError when path may not receive an export: the live database, the
// template itself, or a folder.
void checkExportDestination(const QString &path);
// Throws DbError when the template database is missing or cannot be read.
void checkTemplate();

// Export from the live database at livePath into the file at destination.
// freshCopy: the destination becomes a new copy of the template holding the
// chosen sets; it replaces whatever was there only after the run succeeded.
// Otherwise the rows are appended to the existing destination file.
Result exportToFile(const QString &livePath, const QString &destination, bool freshCopy, const QList<int> &setNumbers,
                    const Hooks &hooks = {});
// The same from a live store already open (the file or a server school).
Result exportToFile(Database &live, const QString &destination, bool freshCopy, const QList<int> &setNumbers,
                    const Hooks &hooks = {});

// Import from the file at sourcePath into the live database at livePath.
Result importFromFile(const QString &sourcePath, const QString &livePath, const QList<int> &setNumbers,
                      const Hooks &hooks = {});
// The same into a live store already open (the file or a server school).
Result importFromFile(const QString &sourcePath, Database &live, const QList<int> &setNumbers, const Hooks &hooks = {});

} // namespace transfer
} // namespace data
