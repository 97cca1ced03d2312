#pragma once
// A write that relies on what it reads (replace a standard or a sheet, add
// unless the record is there, count before adding, compute from earlier
// rows) runs as one unit of work that no other desk can interleave with on
// the same record. The record is named by a query: its table and the values
// of its filters (grade, class, term, student, ...). On the server the unit
// is one transaction holding a lock on that key until it ends; the file store
// has one writer at a time anyway (its transactions begin immediate).
#include "data/query.h"

#include <functional>

namespace data {

// The 64-bit lock number of a record: the table and the key's values, hashed.
qint64 keyLockNumber(const Query &key);

// Runs work in one transaction holding the key's lock: commits when work
// returns, rolls back when it throws (nothing of it is kept). Inside a
// transaction already open it joins that one, and the lock lasts until it ends.
void withKeyLock(Database &db, const Query &key, const std::function<void()> &work);

// Runs once, the next time a unit has taken its lock, then is forgotten:
// tests hold one desk there while another queues behind it.
void setKeyLockHeldHook(std::function<void()> hook);

} // namespace data
