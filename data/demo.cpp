#include "data/setup.h"

#include "data/database.h"

namespace data {

void fillDemoData(Database &db)
{
    Transaction tx(db);
    // TODO filled by the demo-data work
    tx.commit();
}

} // namespace data
