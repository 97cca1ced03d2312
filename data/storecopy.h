#pragma once
// Whole tables carried from one store to another (a school on a server into
// a backup file and back): every row of every listed table, as one moment of
// the source, replacing the destination's rows in one transaction.
#include <QStringList>
#include <functional>

namespace data {

class Database;

// Replaces the rows of the listed tables in `to` by those of `from`; all of
// them or, on a throw, none. progress gets 0..100 over the rows.
void copyTables(Database &from, Database &to, const QStringList &tables, const std::function<void(int)> &progress = {});

} // namespace data
