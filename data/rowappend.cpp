#include "data/rowappend.h"

#include "data/database.h"
#include "data/keylock.h"
#include "data/sqlnames.h"

#include <QSet>

namespace data {

namespace {

using sql::columnList;
using sql::quoted;

// Each key text with its length in front, so that no two different keys
// share their bytes; a null has length 0 like the empty text.
void appendKeyPart(QByteArray &key, const char *text, int bytes)
{
    key.append(reinterpret_cast<const char *>(&bytes), sizeof bytes);
    if (bytes)
        key.append(text, bytes);
}

} // namespace

AppendResult appendNewRows(Database &db, const AppendPlan &plan, const std::vector<std::vector<QString>> &rows,
                           const AppendProgress &progress)
{
    std::vector<int> keyColumns;
    for (const auto &k : plan.key)
        keyColumns.push_back(int(plan.columns.indexOf(k)));
    std::vector<bool> nullable;
    for (const auto &c : plan.columns)
        nullable.push_back(plan.nullWhenEmpty.contains(c));

    Transaction tx(db);
    // Two desks reading new rows into the same table at once: the second waits
    // until the first has committed, so both never take the same key as new.
    db.lockKey(keyLockNumber(Query{.table = plan.table}));
    QSet<QByteArray> present;
    {
        // The stored keys come in steps (a cursor on a server), not as one result.
        const auto stored = db.prepareScan(QStringLiteral("select %1 from %2").arg(columnList(plan.key), quoted(plan.table)));
        QByteArray key;
        while (stored->next()) {
            key.resize(0);
            for (int i = 0; i < plan.key.size(); ++i) {
                const RawCell cell = stored->raw(i);
                appendKeyPart(key, cell.text, cell.null ? 0 : cell.bytes);
            }
            present.insert(key);
        }
    }

    QStringList marks;
    for (int i = 0; i < plan.columns.size(); ++i)
        marks << QStringLiteral("?");
    const auto insert = db.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                       .arg(quoted(plan.table), columnList(plan.columns), marks.join(QLatin1Char(','))));
    AppendResult result;
    const qint64 total = qint64(rows.size());
    std::vector<QByteArray> utf8(size_t(plan.columns.size()));
    QByteArray key;
    for (qint64 r = 0; r < total; ++r) {
        if (progress && r % 1000 == 0 && !progress(r, total))
            throw AppendCancelled();
        const auto &row = rows[size_t(r)];
        for (size_t c = 0; c < utf8.size(); ++c)
            utf8[c] = c < row.size() ? row[c].toUtf8() : QByteArray();
        key.resize(0);
        for (int c : keyColumns)
            appendKeyPart(key, utf8[size_t(c)].constData(), int(utf8[size_t(c)].size()));
        if (present.contains(key)) {
            ++result.skipped;
            continue;
        }
        for (size_t c = 0; c < utf8.size(); ++c) {
            if (utf8[c].isEmpty() && nullable[c])
                insert->bindNull(int(c) + 1);
            else
                insert->bindText(int(c) + 1, utf8[c].constData(), int(utf8[c].size()));
        }
        insert->run();
        insert->reset();
        present.insert(key);
        ++result.added;
    }
    if (progress && !progress(total, total))
        throw AppendCancelled();
    tx.commit();
    return result;
}

} // namespace data
