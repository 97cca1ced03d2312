#include "data/scancache.h"

#include "data/database.h"

namespace data {

ScanCache::ScanCache(Database &db) : m_db(db)
{
    if (db.kind() != StoreKind::File)
        return;
    m_previous = db.scalar(QStringLiteral("pragma cache_size")).toLongLong();
    db.exec(QStringLiteral("pragma cache_size = -8192"));
    m_changed = true;
}

ScanCache::~ScanCache()
{
    if (!m_changed)
        return;
    try {
        m_db.exec(QStringLiteral("pragma cache_size = %1").arg(m_previous));
    } catch (const DbError &) {
        // A connection that fails now fails its next statement as well.
    }
}

} // namespace data
