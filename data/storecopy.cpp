/*
 * Copies chosen schema tables from one store into another. copyTables holds a read snapshot on the
 * source for the whole run. It checks every name and sums the row counts first, so progress covers
 * all tables. Then, inside one destination transaction, it empties each table and refills it in
 * rowid order, cell by cell as raw text or null.
 */
#include "data/storecopy.h"

#include "data/database.h"
#include "data/schema.h"

#include <vector>

namespace data {

namespace {

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Ends the source's read transaction however the copy ends.
struct Snapshot {
    explicit Snapshot(Database &db) : db(db) { db.beginSnapshot(); }
    ~Snapshot() { db.rollback(); }
    Database &db;
};

} // namespace

void copyTables(Database &from, Database &to, const QStringList &tables, const std::function<void(int)> &progress)
{
    Snapshot snapshot(from);
    std::vector<const TableDef *> defs;
    qint64 total = 0;
    for (const QString &name : tables) {
        const TableDef *def = schema::findTable(name);
        // An unknown name throws here, before the destination transaction is opened.
        if (!def)
            throw DbError(QStringLiteral("未知的数据表：%1").arg(name), QStringLiteral("unknown table ") + name);
        defs.push_back(def);
        total += from.count(def->name);
    }
    qint64 done = 0;
    int shown = -1;
    const auto report = [&] {
        // Whole percent of rows done: 250 of 1000 rows gives 25. With no rows at all it reports
        // 100 at once. A value is passed on only when it differs from the last one shown.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (progress && percent != shown)
            progress(shown = percent);
    };
    report();
    Transaction tx(to);
    for (const TableDef *def : defs) {
        QStringList columns;
        QStringList quotedColumns;
        for (const auto &c : def->columns) {
            columns << c.name;
            quotedColumns << quoted(c.name);
        }
        // Emptying the table first makes the copy replace the destination's rows rather than merge
        // with them.
        to.exec(QStringLiteral("delete from %1").arg(quoted(def->name)));
        // Both sides in steps: the source's rows a step at a time, the
        // destination's in batches.
        const auto rows = from.prepareScan(QStringLiteral("select %1 from %2 order by rowid").arg(quotedColumns.join(QLatin1Char(',')), quoted(def->name)));
        const auto append = to.appendRows(def->name, columns);
        const int n = int(def->columns.size());
        while (rows->next()) {
            for (int c = 0; c < n; ++c) {
                // Cells pass as the source's raw UTF-8 bytes without conversion, and each is
                // handed over before rows steps again, while its pointer is still valid.
                const RawCell cell = rows->raw(c);
                if (cell.null)
                    append->setNull(c);
                else
                    append->setText(c, cell.text, cell.bytes);
            }
            append->add();
            ++done;
            report();
        }
        // Rows still waiting in the batch are written before the next table or the commit.
        append->flush();
    }
    tx.commit();
    // Forces done to total so the last report reads 100.
    done = total;
    report();
}

} // namespace data
