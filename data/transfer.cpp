#include "data/transfer.h"

#include "data/database.h"
#include "data/paths.h"
#include "data/privatefiles.h"
#include "data/scancache.h"
#include "data/sqlnames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <utility>
#include <vector>

namespace data {
namespace transfer {

namespace {

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// A set carries every column of its table, with the schema's kinds; only the
// key, the columns that tell one row from another, is the set's own.
TransferSet set(int number, const QString &caption, const char *table, std::initializer_list<const char *> key)
{
    const TableDef *def = schema::findTable(QString::fromLatin1(table));
    Q_ASSERT(def);
    return {.number = number, .caption = caption, .table = def->name, .columns = def->columns, .key = names(key)};
}

std::vector<TransferSet> buildSets()
{
    return {
        set(1, QStringLiteral("学生档案"), "DanganTab",
            {"D_Nj", "D_Class", "D_Xh", "D_Name", "D_Sex", "D_Mz", "D_Jg", "D_Addr", "D_Yzbm", "D_Bz"}),
        set(2, QStringLiteral("学生交费"), "JFTab",
            {"J_Nj", "J_Class", "J_Name", "J_Xh", "J_Xq", "J_Bcjf", "J_Bcqf", "J_Ljqf", "J_Czy"}),
        set(3, QStringLiteral("学生成绩"), "CJTab", {"C_Nj", "C_Class", "C_Name", "C_Xh", "C_Xq", "C_Kcmc"}),
        set(4, QStringLiteral("学生奖励"), "JLTab", {"L_Nj", "L_Class", "L_Xq", "L_Name", "L_Xh", "L_Sex", "L_Nx", "L_Yy"}),
        set(5, QStringLiteral("学生处罚"), "CFTab", {"C_Nj", "C_Class", "C_Xq", "C_Name", "C_Xh", "C_Sex", "C_Nx", "C_Yy"}),
        set(6, QStringLiteral("学生奖学金"), "JxjTab", {"J_Nj", "J_Class", "J_Name", "J_Xh", "J_Xq", "J_Jx", "J_Je", "J_Memo"}),
        set(7, QStringLiteral("助学贷款"), "ZxdkTab", {"Z_Nj", "Z_Class", "Z_Name", "Z_Xh", "Z_Xq", "Z_Money", "Z_Memo"}),
        set(8, QStringLiteral("费用设置"), "XueFeiTab", {"X_Nj", "X_Class", "X_Xq", "X_Fylx", "X_Xf"}),
        set(9, QStringLiteral("课程设置"), "BaseKCTab",
            {"B_Nj", "B_Class", "B_Xq", "B_Kcmc", "B_Jc", "B_Techer", "B_Ks", "B_Js", "B_Kcxz", "B_Ksxz"}),
    };
}

using sql::columnList;
using sql::quoted;

QStringList columnNames(const TransferSet &set)
{
    QStringList out;
    for (const auto &c : set.columns)
        out << c.name;
    return out;
}

// A missing table or column is named plainly instead of surfacing as a
// failed statement.
void checkTable(Database &db, const TransferSet &set, const QString &which)
{
    if (!db.hasTable(set.table))
        throw DbError(QStringLiteral("%1中没有数据表 %2。").arg(which, set.table), {});
    const QStringList present = db.columnsOf(set.table);
    for (const auto &c : set.columns)
        if (!present.contains(c.name, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("%1的数据表 %2 中没有字段 %3。").arg(which, set.table, c.name),
                          {});
}

// The key of the current row of stmt: the key columns' texts, each with its
// length in front so that no two different rows share a key. A null has
// length 0, like the empty text, so the two count as equal.
void keyOf(const Statement &stmt, const std::vector<int> &columns, QByteArray &key)
{
    key.resize(0); // keeps the buffer for the next row
    for (int c : columns) {
        const RawCell cell = stmt.raw(c);
        const int n = cell.null ? 0 : cell.bytes;
        key.append(reinterpret_cast<const char *>(&n), sizeof n);
        if (n)
            key.append(cell.text, n);
    }
}

quint64 hashOf(const QByteArray &key)
{
    return qHashBits(key.constData(), size_t(key.size()), size_t(0x9e3779b97f4a7c15ULL));
}

// The destination's keys of one set, kept compactly: a 64-bit hash per row
// with a reference to that row (sixteen bytes a row, however long the key
// texts): a stored row's rowid, or a row added in this run by its source
// row's rowid negated (a store's rowids start at 1),
// in one open-addressed table. A hash found here is only a candidate: the
// stored row is read by its rowid and compared, so two keys sharing a hash
// never make a row count as present.
class KeyIndex {
public:
    void add(quint64 hash, qint64 rowid)
    {
        if ((m_used + 1) * 4 > m_slots.size() * 3)
            grow();
        place({nonZero(hash), rowid});
        ++m_used;
    }
    // True when `same` accepts the rowid of a row with this hash.
    template<class Same> bool find(quint64 hash, Same same) const
    {
        if (m_slots.empty())
            return false;
        hash = nonZero(hash);
        for (size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot &s = m_slots[i];
            if (s.hash == 0)
                return false;
            if (s.hash == hash && same(s.rowid))
                return true;
        }
    }

private:
    struct Slot {
        quint64 hash = 0; // 0: free
        qint64 rowid = 0;
    };
    static quint64 nonZero(quint64 hash) { return hash ? hash : 1; }
    void place(const Slot &slot)
    {
        size_t i = slot.hash & (m_slots.size() - 1);
        while (m_slots[i].hash != 0)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = slot;
    }
    void grow()
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(m_slots.empty() ? 1024 : m_slots.size() * 2));
        for (const Slot &s : old)
            if (s.hash != 0)
                place(s);
    }
    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

// A score is read as a whole number and written back as its decimal text.
// An empty score stays empty and a text that is no whole number is kept as
// it is: neither is turned into a number nobody entered.
QByteArray scoreText(const unsigned char *t, int n)
{
    const QByteArray raw(reinterpret_cast<const char *>(t), n);
    bool ok = false;
    const qlonglong v = raw.trimmed().toLongLong(&ok);
    return ok ? QByteArray::number(v) : raw;
}

// Progress over the chosen sets, measured by rowid: rows are read in stored
// order, so the current row's rowid against the table's largest tells how far
// the set has come without counting its rows in an extra pass.
class ProgressMeter {
public:
    ProgressMeter(qint64 total, const std::function<void(int)> &hook) : m_total(total), m_hook(hook) { report(0); }
    void at(qint64 rowid) { report(m_total > 0 ? int(qBound<qint64>(0, m_done + rowid, m_total) * 100 / m_total) : 100); }
    void setFinished(qint64 size) { m_done += size; }
    void finish() { report(100); }

private:
    void report(int percent)
    {
        if (percent == m_last || !m_hook)
            return;
        m_last = percent;
        m_hook(percent);
    }
    qint64 m_total;
    qint64 m_done = 0;
    int m_last = -1;
    std::function<void(int)> m_hook;
};

qint64 tableSize(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("select max(rowid) from %1").arg(quoted(table))).toLongLong();
}

Result copyOne(Database &source, Database &dest, const TransferSet &set, ProgressMeter &meter)
{
    checkTable(dest, set, QStringLiteral("目标数据库"));
    const QStringList columns = columnNames(set);

    // The destination's keys of this set, read once as hashes: a source row
    // whose hash is new is added at once; a store is asked only when the
    // hash is already there, for the candidate rows by their rowids.
    KeyIndex present;
    std::vector<int> storedKey;
    for (int i = 0; i < set.key.size(); ++i)
        storedKey.push_back(i);
    {
        const auto keys = dest.prepareScan(QStringLiteral("select %1, rowid from %2").arg(columnList(set.key), quoted(set.table)));
        const int rowidColumn = int(set.key.size());
        QByteArray key;
        while (keys->next()) {
            keyOf(*keys, storedKey, key);
            present.add(hashOf(key), keys->integer(rowidColumn));
        }
    }
    // A row added in this run is found by the source row it came from (the
    // added rows may still wait in a batch): its rowid is kept negated.
    const QString keyByRowid = QStringLiteral("select %1 from %2 where rowid=?").arg(columnList(set.key), quoted(set.table));
    const auto stored = dest.prepare(keyByRowid);
    const auto copied = source.prepare(keyByRowid);
    QByteArray candidate;
    // True when the row with this reference has exactly this key.
    const auto holds = [&](qint64 reference, const QByteArray &key) {
        Statement &row = reference > 0 ? *stored : *copied;
        row.reset();
        row.bind(1, reference > 0 ? reference : -reference);
        if (!row.next())
            return false;
        keyOf(row, storedKey, candidate);
        return candidate == key;
    };

    std::vector<int> keyColumns;
    for (const auto &k : set.key)
        keyColumns.push_back(int(columns.indexOf(k)));

    const int rowidColumn = int(columns.size());
    const auto rows = source.prepareScan(QStringLiteral("select %1, rowid from %2").arg(columnList(columns), quoted(set.table)));
    const auto append = dest.appendRows(set.table, columns);

    Result result;
    QByteArray key;
    std::vector<QByteArray> scores(set.columns.size());
    while (rows->next()) {
        ++result.read;
        const qint64 sourceRowid = rows->integer(rowidColumn);
        meter.at(sourceRowid);
        keyOf(*rows, keyColumns, key);
        const quint64 hash = hashOf(key);
        if (present.find(hash, [&](qint64 reference) { return holds(reference, key); }))
            continue;
        for (int i = 0; i < int(set.columns.size()); ++i) {
            const RawCell cell = rows->raw(i);
            // The source row stays valid until its next step, after this add.
            switch (set.columns[size_t(i)].kind) {
            case ColumnKind::Text:
                append->setText(i, cell.null ? "" : cell.text, cell.null ? 0 : cell.bytes);
                break;
            case ColumnKind::Date:
                if (cell.null)
                    append->setNull(i);
                else
                    append->setText(i, cell.text, cell.bytes);
                break;
            case ColumnKind::Integer:
                scores[size_t(i)] = scoreText(reinterpret_cast<const unsigned char *>(cell.null ? nullptr : cell.text), cell.bytes);
                append->setText(i, scores[size_t(i)].constData(), int(scores[size_t(i)].size()));
                break;
            }
        }
        append->add();
        present.add(hash, -sourceRowid);
        ++result.added;
    }
    append->flush();
    return result;
}

QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? info.absoluteFilePath() : dir + QLatin1Char('/') + info.fileName();
}

} // namespace

const std::vector<TransferSet> &sets()
{
    static const std::vector<TransferSet> all = buildSets();
    return all;
}

const TransferSet *findSet(int number)
{
    for (const auto &s : sets())
        if (s.number == number)
            return &s;
    return nullptr;
}

Result copySets(Database &source, Database &dest, const QList<int> &setNumbers, const Hooks &hooks)
{
    // Each table is read once in stored order and appended to the destination.
    const ScanCache sourceCache(source);
    const ScanCache destCache(dest);
    std::vector<const TransferSet *> chosen;
    for (const auto &s : sets())
        if (setNumbers.contains(s.number))
            chosen.push_back(&s);

    // Sizes first, so that the progress runs over all chosen sets.
    qint64 total = 0;
    std::vector<qint64> sizes;
    for (const TransferSet *set : chosen) {
        try {
            checkTable(source, *set, QStringLiteral("源数据库"));
            sizes.push_back(tableSize(source, set->table));
            total += sizes.back();
        } catch (const DbError &e) {
            throw TransferError(set, e);
        }
    }

    ProgressMeter meter(total, hooks.progress);
    Result result;
    try {
        Transaction tx(dest);
        for (size_t i = 0; i < chosen.size(); ++i) {
            const TransferSet *set = chosen[i];
            if (hooks.setStarted)
                hooks.setStarted(*set);
            try {
                const Result one = copyOne(source, dest, *set, meter);
                result.read += one.read;
                result.added += one.added;
                result.sets.push_back({.number = set->number, .added = one.added, .skipped = one.read - one.added});
                meter.setFinished(sizes[i]);
            } catch (const TransferError &) {
                throw;
            } catch (const DbError &e) {
                throw TransferError(set, e);
            }
        }
        tx.commit();
    } catch (const TransferError &) {
        throw;
    } catch (const DbError &e) {
        throw TransferError(nullptr, e);
    }
    meter.finish();
    return result;
}

QStringList countLines(const Result &result)
{
    QStringList lines;
    for (const SetCount &count : result.sets) {
        const TransferSet *set = findSet(count.number);
        lines << QStringLiteral("%1：新增 %2 条，已有而跳过 %3 条")
                     .arg(set ? set->caption : QString::number(count.number))
                     .arg(count.added)
                     .arg(count.skipped);
    }
    return lines;
}

bool sameFile(const QString &a, const QString &b) { return canonicalPath(a) == canonicalPath(b); }

void checkExportDestination(const QString &path)
{
    if (QFileInfo(path).isDir())
        throw DbError(QStringLiteral("导出路径是一个文件夹：\n%1\n请给出导出文件的名称。").arg(path), {});
    if (sameFile(path, liveDatabasePath()))
        throw DbError(QStringLiteral("不能导出到正在使用的数据库：\n%1\n导出会用空白数据库覆盖它，学校的数据将全部丢失。请另选一个文件。")
                          .arg(path),
                      {});
    if (sameFile(path, templateDatabasePath()))
        throw DbError(QStringLiteral("不能导出到空白模板数据库：\n%1\n请另选一个文件。").arg(path),
                      {});
}

void checkTemplate()
{
    const QString path = templateDatabasePath();
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("找不到空白模板数据库：\n%1\n无法建立导出文件。").arg(path), {});
    try {
        Database::open(path);
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("空白模板数据库无法读取：\n%1\n无法建立导出文件。").arg(path), e.reason());
    }
}

Result exportToFile(const QString &livePath, const QString &destination, bool freshCopy, const QList<int> &setNumbers,
                    const Hooks &hooks)
{
    checkExportDestination(destination);
    auto live = Database::open(livePath);
    return exportToFile(*live, destination, freshCopy, setNumbers, hooks);
}

Result exportToFile(Database &live, const QString &destination, bool freshCopy, const QList<int> &setNumbers, const Hooks &hooks)
{
    checkExportDestination(destination);
    if (!freshCopy) {
        auto dest = Database::open(destination);
        return copySets(live, *dest, setNumbers, hooks);
    }

    // The new file is built beside the destination and renamed over it only
    // once every chosen set is in: a failed run leaves the destination as it
    // was, and removes its temporary file and that file's journal.
    checkTemplate();
    const QFileInfo target(destination);
    if (!QFileInfo(target.absolutePath()).isDir())
        throw DbError(QStringLiteral("导出路径所在的文件夹不存在：\n%1").arg(target.absolutePath()), {});
    PrivateTemp work(target.absoluteFilePath(), QStringLiteral("数据导出失败"));
    QFile templ(templateDatabasePath());
    if (!templ.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("空白模板数据库无法读取：\n%1").arg(templ.fileName()), templ.errorString());
    const QByteArray bytes = templ.readAll();
    work.write(bytes.constData(), bytes.size());

    Result result;
    {
        auto dest = Database::open(work.path());
        result = copySets(live, *dest, setNumbers, hooks);
    }
    work.sync();
    work.commit();
    return result;
}

Result importFromFile(const QString &sourcePath, const QString &livePath, const QList<int> &setNumbers, const Hooks &hooks)
{
    auto source = Database::open(sourcePath);
    auto live = Database::open(livePath);
    return copySets(*source, *live, setNumbers, hooks);
}

Result importFromFile(const QString &sourcePath, Database &live, const QList<int> &setNumbers, const Hooks &hooks)
{
    auto source = Database::open(sourcePath);
    return copySets(*source, live, setNumbers, hooks);
}

} // namespace transfer
} // namespace data
