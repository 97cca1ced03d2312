#pragma once
// A walk over every row of a table (a report, a transfer) reads each page
// once. Through the connection's large page cache such a walk would keep
// every page it read, up to 64 MiB, for nothing; for the life of a
// ScanCache the connection keeps at most 8 MiB of pages, and gets its own
// size back afterwards.
namespace data {

class Database;

class ScanCache {
public:
    explicit ScanCache(Database &db);
    ~ScanCache();
    ScanCache(const ScanCache &) = delete;
    ScanCache &operator=(const ScanCache &) = delete;

private:
    Database &m_db;
    long long m_previous = 0;
    bool m_changed = false;
};

} // namespace data
