/*
 * Writes checked rows into the database. It builds an append plan from the target's fields and
 * key, then appends any new classes to ClassTab before appending the rows, all inside one
 * data::Transaction. Commit happens only after both appends return, so an exception from either
 * leaves the transaction uncommitted.
 */
#include "tools/sheetimport/sheetwrite.h"

#include "data/database.h"
#include "data/query.h"

namespace sheetimport {

namespace {

const QString kClassTable = QStringLiteral("ClassTab");
// The same grade and class columns as the class-register target's key in sheettargets.cpp.
const QStringList kClassKey{QStringLiteral("D_Nj"), QStringLiteral("D_Bj")};

} // namespace

QSet<QString> registeredClasses(data::Database &db)
{
    // The register's distinct grade and class pairs become the same newline-joined keys that the
    // row checks compare against.
    return classKeys(data::distinctPaths(db, kClassTable, kClassKey));
}

WriteResult writeRows(data::Database &db, const SheetTarget &target, const CheckedRows &rows, const data::AppendProgress &progress)
{
    data::AppendPlan plan{.table = target.table, .key = target.key};
    for (const auto &f : target.fields) {
        plan.columns << f.column;
        // Only date fields are listed in nullWhenEmpty; every other column is passed as its text.
        if (f.rule == Rule::Date)
            plan.nullWhenEmpty << f.column;
    }
    std::vector<std::vector<QString>> classes;
    for (const auto &c : rows.newClasses)
        classes.push_back({c.value(0), c.value(1)});

    WriteResult result;
    data::Transaction tx(db);
    if (!classes.empty())
        result.classesAdded = data::appendNewRows(db, {.table = kClassTable, .columns = kClassKey, .key = kClassKey}, classes).added;
    const data::AppendResult appended = data::appendNewRows(db, plan, rows.good, progress);
    tx.commit();
    result.added = appended.added;
    result.skipped = appended.skipped;
    return result;
}

} // namespace sheetimport
