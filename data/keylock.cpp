/*
 * Turns a query into a 64-bit lock number and runs work in one transaction holding that lock. A
 * one-shot hook, taken under hookMutex and cleared, runs after the lock is held.
 */
#include "data/keylock.h"

#include "data/database.h"

#include <QMutex>

namespace data {

namespace {
QMutex hookMutex;
std::function<void()> &heldHook()
{
    static std::function<void()> hook;
    return hook;
}

void fnv1a(quint64 &hash, const QByteArray &bytes)
{
    for (const char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    // A separator byte, so ("ab", "c") and ("a", "bc") lock different records.
    hash ^= 0x1f;
    hash *= 1099511628211ULL;
}
} // namespace

qint64 keyLockNumber(const Query &key)
{
    // This is the 64-bit FNV-1a starting value. The same table, columns and values in the same
    // order always give the same number; reordered filters give another.
    quint64 hash = 14695981039346656037ULL;
    fnv1a(hash, key.table.toUtf8());
    for (const Filter &f : key.filters) {
        fnv1a(hash, f.column.toUtf8());
        fnv1a(hash, f.value.toString().toUtf8());
    }
    return qint64(hash);
}

void withKeyLock(Database &db, const Query &key, const std::function<void()> &work)
{
    Transaction tx(db);
    db.lockKey(keyLockNumber(key));
    std::function<void()> hook;
    {
        QMutexLocker lock(&hookMutex);
        hook = std::exchange(heldHook(), {});
    }
    // The hook runs outside hookMutex, so a hook that blocks does not stop setKeyLockHeldHook.
    if (hook)
        hook();
    work();
    tx.commit();
}

void setKeyLockHeldHook(std::function<void()> hook)
{
    QMutexLocker lock(&hookMutex);
    heldHook() = std::move(hook);
}

} // namespace data
