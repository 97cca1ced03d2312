/*
 * Implements the store-independent parts of Database. The static open and create hand off to the
 * file store, while exec, scalar, count and query all build on each store's own prepare.
 * InsertingAppender prepares one insert with a placeholder per column and reruns it for every row.
 * Transaction begins only when no transaction is open; otherwise it joins the open one and leaves
 * commit and rollback to the outer scope.
 */
#include "data/database.h"

#include "data/file/filestore.h"
#include "data/recordset.h"

namespace data {

QString databasePassword() { return QStringLiteral("tralbowemki604"); }

namespace {
// A function-local static, so the wait starts at 5000 ms on first use and is shared by every later
// setter and reader.
int &otherProgramWait()
{
    static int ms = 5000;
    return ms;
}
} // namespace

void setOtherProgramWait(int milliseconds) { otherProgramWait() = milliseconds; }
int otherProgramWaitMs() { return otherProgramWait(); }

QString otherProgramWritingText()
{
    return QStringLiteral("另一个程序（例如数据导入）正在写入数据库，请等它结束后再试。这次操作没有更改任何数据。");
}

std::unique_ptr<Database> Database::open(const QString &path, const QString &key) { return FileDatabase::openFile(path, key); }

std::unique_ptr<Database> Database::create(const QString &path, const QString &key)
{
    return FileDatabase::createFile(path, key);
}

int Database::exec(const QString &sql, const QVariantList &params) { return prepare(sql, params)->run(); }

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    const auto stmt = prepare(sql, params);
    // Only the first column of the first row is read; a select with no rows yields a null
    // QVariant.
    return stmt->next() ? stmt->value(0) : QVariant();
}

qint64 Database::count(const QString &table, const QString &where, const QVariantList &params)
{
    // With an empty where, count("T") runs select Count(*) as a from "T"; the params bind only
    // inside the where text.
    QString sql = QStringLiteral("select Count(*) as a from \"%1\"").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    return scalar(sql, params).toLongLong();
}

InsertingAppender::InsertingAppender(Database &db, const QString &table, const QStringList &columns)
{
    QStringList names;
    QStringList marks;
    for (const QString &c : columns) {
        names << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    m_insert = db.prepare(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                              .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
}
InsertingAppender::~InsertingAppender() = default;
// Columns count from 0 here and from 1 in the statement's binds, so column 0 binds parameter 1.
void InsertingAppender::setText(int column, const char *utf8, int bytes) { m_insert->bindText(column + 1, utf8, bytes); }
void InsertingAppender::setNull(int column) { m_insert->bindNull(column + 1); }
void InsertingAppender::add()
{
    m_insert->run();
    // Resetting after each run lets the same prepared insert take the next row's values.
    m_insert->reset();
}

RecordSet Database::query(const QString &sql, const QVariantList &params) { return RecordSet::open(*this, sql, params); }

Transaction::Transaction(Database &db) : m_db(db), m_joined(db.inTransaction())
{
    if (!m_joined)
        m_db.begin();
}
// A joined scope never rolls back; if it ends without commit, the outer transaction stays open and
// decides for both.
Transaction::~Transaction()
{
    if (!m_done && !m_joined)
        m_db.rollback();
}
void Transaction::commit()
{
    if (!m_joined)
        m_db.commit();
    m_done = true;
}

} // namespace data
