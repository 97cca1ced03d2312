#include "data/schoolreplace.h"

#include "data/database.h"
#include "data/schema.h"

namespace data {

bool holdsSchool(Database &db)
{
    for (const auto &t : schema::tables())
        if (db.hasTable(t.name))
            return true;
    return false;
}

void dropSchool(Database &db)
{
    Transaction tx(db);
    // The names are the schema's own, never the operator's text.
    for (const auto &t : schema::tables())
        db.exec(QStringLiteral("drop table if exists \"%1\"").arg(t.name));
    tx.commit();
}

} // namespace data
