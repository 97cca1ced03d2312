#pragma once
// A select over many rows on the server, read through a cursor a step of
// rows at a time: a walk over a million-row table holds one step, not the
// table. Inside a transaction the cursor lives in it (and sees what it
// sees); outside one it is held past its own statement's end.
#include "data/statement.h"

#include <memory>

namespace data {

class Database;

// Rows fetched per trip to the server.
constexpr int kScanStep = 2000;

std::unique_ptr<Statement> scanInSteps(Database &db, const QString &sql, const QVariantList &params);

} // namespace data
