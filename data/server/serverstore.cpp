#include "data/server/serverstore.h"

#include "data/file/filestore.h"
#include "data/schema.h"
#include "data/server/servercopy.h"
#include "data/server/serverscan.h"

#include <QHash>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <optional>
#include <vector>

namespace data {

namespace {

// Text from the server in the schema's spelling: the server keeps every name
// in lower case, the operator's screens look them up as the schema writes them.
QString schemaSpelling(const QString &name)
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> out;
        for (const auto &t : schema::tables()) {
            out.insert(t.name.toLower(), t.name);
            for (const auto &c : t.columns)
                out.insert(c.name.toLower(), c.name);
        }
        return out;
    }();
    return names.value(name, name);
}

// The statement in the server's spelling: placeholders ?, ?N become $N, and
// quoted names are lower case as the server stores them. Texts in single
// quotes are left as they are.
QByteArray serverSql(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int next = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (ch == QLatin1Char('\'')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            out += sql.mid(i, stop - i + 1);
            i = stop;
        } else if (ch == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            out += sql.mid(i, stop - i + 1).toLower();
            i = stop;
        } else if (ch == QLatin1Char('?')) {
            qsizetype j = i + 1;
            while (j < sql.size() && sql.at(j).isDigit())
                ++j;
            const int number = j > i + 1 ? sql.mid(i + 1, j - i - 1).toInt() : next + 1;
            next = std::max(next, number);
            out += QLatin1Char('$') + QString::number(number);
            i = j - 1;
        } else {
            out += ch;
        }
    }
    return out.toUtf8();
}

QString serverMessage(const PGconn *conn) { return QString::fromUtf8(PQerrorMessage(conn)).trimmed(); }

QString otherOperatorText()
{
    return QStringLiteral("另一位操作员正在修改同一数据，请稍后再试。这次操作没有更改任何数据。");
}

QString lostConnectionText()
{
    return QStringLiteral("与数据库服务器的连接已断开，这次操作没有完成，未完成的修改没有写入。请再操作一次，程序会重新连接服务器。");
}

class ServerDatabase;

// A result the server refused: the operator's sentence for it.
[[noreturn]] void failResult(const PGconn *conn, const PGresult *result, const QString &userMessage)
{
    if (PQstatus(conn) != CONNECTION_OK)
        throw DbError(lostConnectionText(), serverMessage(conn));
    const QString state = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    const QString reason = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : serverMessage(conn);
    if (state == QLatin1String("23514")) {
        // A refused width or date check: told as the file store tells it.
        const QString constraint = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_CONSTRAINT_NAME));
        const QString fileReason = QStringLiteral("CHECK constraint failed: ") + constraint;
        throw DbError(schema::explainCheckFailure(fileReason, userMessage), reason);
    }
    if (state == QLatin1String("40001") || state == QLatin1String("40P01") || state == QLatin1String("55P03"))
        throw DbError(otherOperatorText(), reason);
    throw DbError(userMessage, reason);
}

struct ResultHolder {
    PGresult *result = nullptr;
    ~ResultHolder() { PQclear(result); }
    void reset(PGresult *r)
    {
        PQclear(result);
        result = r;
    }
};

class ServerStatement final : public Statement {
public:
    // An insert hands the row id it gave its row to insertedRowid. A
    // statement made before the connection was renewed (*connectionNumber
    // moved on) is prepared afresh on the new one.
    ServerStatement(PGconn *conn, QByteArray sql, int *statementCounter, qint64 *insertedRowid, const int *connectionNumber)
        : m_conn(conn), m_sql(std::move(sql)), m_counter(statementCounter), m_insertedRowid(insertedRowid),
          m_connectionNumber(connectionNumber), m_preparedOn(*connectionNumber) {}
    ~ServerStatement() override
    {
        if (!m_name.isEmpty() && m_preparedOn == *m_connectionNumber && PQstatus(m_conn) == CONNECTION_OK
            && PQtransactionStatus(m_conn) != PQTRANS_INERROR)
            PQclear(PQexec(m_conn, ("deallocate " + m_name).constData()));
    }

    bool next() override
    {
        if (!m_ran)
            execute(QStringLiteral("读取数据库失败。"));
        if (m_row + 1 >= PQntuples(m_result.result))
            return false;
        ++m_row;
        return true;
    }
    int run() override
    {
        if (!m_ran)
            execute(QStringLiteral("数据库操作失败，数据未作更改。"));
        return QByteArray(PQcmdTuples(m_result.result)).toInt();
    }
    void reset() override
    {
        m_ran = false;
        m_row = -1;
        m_result.reset(nullptr);
    }
    void bind(int index, const QVariant &value) override
    {
        switch (boundKind(value)) {
        case BoundKind::Null:
            bindNull(index);
            return;
        case BoundKind::Integer:
            slot(index) = QByteArray::number(value.toLongLong());
            return;
        case BoundKind::Real:
            slot(index) = QByteArray::number(value.toDouble(), 'g', 17);
            return;
        case BoundKind::Text:
            slot(index) = boundText(value);
            return;
        }
    }
    void bindText(int index, const char *utf8, int bytes) override { slot(index) = QByteArray(utf8 ? utf8 : "", bytes); }
    void bindNull(int index) override { slot(index).reset(); }

    int columnCount() const override
    {
        ranOnce();
        return PQnfields(m_result.result);
    }
    QString columnName(int column) const override { ranOnce(); return schemaSpelling(QString::fromUtf8(PQfname(m_result.result, column))); }
    QVariant value(int column) const override
    {
        if (PQgetisnull(m_result.result, m_row, column))
            return {};
        const char *text = PQgetvalue(m_result.result, m_row, column);
        switch (PQftype(m_result.result, column)) {
        case 20: // int8
        case 21: // int2
        case 23: // int4
        case 26: // oid
            return QVariant(qint64(QByteArray(text).toLongLong()));
        case 16: // bool
            return QVariant(qint64(text[0] == 't' ? 1 : 0));
        case 700:  // float4
        case 701:  // float8
        case 1700: // numeric
            return QVariant(QByteArray(text).toDouble());
        default:
            return QVariant(QString::fromUtf8(text, PQgetlength(m_result.result, m_row, column)));
        }
    }
    qint64 integer(int column) const override { return QByteArray(PQgetvalue(m_result.result, m_row, column)).toLongLong(); }
    RawCell raw(int column) const override
    {
        const bool null = PQgetisnull(m_result.result, m_row, column);
        return {PQgetvalue(m_result.result, m_row, column), null ? 0 : PQgetlength(m_result.result, m_row, column), null};
    }

private:
    // The columns of a result are known once the statement ran.
    void ranOnce() const
    {
        if (!m_ran)
            const_cast<ServerStatement *>(this)->execute(QStringLiteral("读取数据库失败。"));
    }

    std::optional<QByteArray> &slot(int index)
    {
        if (index > int(m_params.size()))
            m_params.resize(size_t(index));
        return m_params[size_t(index - 1)];
    }

    void execute(const QString &failure)
    {
        std::vector<const char *> values(m_params.size());
        std::vector<int> lengths(m_params.size());
        for (size_t i = 0; i < m_params.size(); ++i) {
            values[i] = m_params[i] ? m_params[i]->constData() : nullptr;
            lengths[i] = m_params[i] ? int(m_params[i]->size()) : 0;
        }
        const int n = int(m_params.size());
        PGresult *result;
        if (m_preparedOn != *m_connectionNumber) {
            m_name.clear();
            m_runs = 0;
            m_preparedOn = *m_connectionNumber;
        }
        if (m_runs == 1 && m_name.isEmpty()) {
            // Run a second time: from now on the server keeps the statement prepared.
            const QByteArray name = "tuvarin_" + QByteArray::number(++*m_counter);
            ResultHolder prepared;
            prepared.reset(PQprepare(m_conn, name.constData(), m_sql.constData(), 0, nullptr));
            if (PQresultStatus(prepared.result) == PGRES_COMMAND_OK)
                m_name = name;
        }
        if (!m_name.isEmpty())
            result = PQexecPrepared(m_conn, m_name.constData(), n, values.data(), lengths.data(), nullptr, 0);
        else
            result = PQexecParams(m_conn, m_sql.constData(), n, nullptr, values.data(), lengths.data(), nullptr, 0);
        m_result.reset(result);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            failResult(m_conn, result, failure);
        if (m_insertedRowid && status == PGRES_TUPLES_OK && PQntuples(result) > 0)
            *m_insertedRowid = QByteArray(PQgetvalue(result, PQntuples(result) - 1, 0)).toLongLong();
        m_ran = true;
        m_row = -1;
        ++m_runs;
    }

    PGconn *m_conn;
    QByteArray m_sql;
    int *m_counter;
    qint64 *m_insertedRowid;
    const int *m_connectionNumber;
    int m_preparedOn;
    QByteArray m_name;
    std::vector<std::optional<QByteArray>> m_params;
    ResultHolder m_result;
    bool m_ran = false;
    int m_row = -1;
    int m_runs = 0;
};

// Functions and the collation the school's statements use, made once per
// server database: numbers read from text as the file store reads them (a
// text that is no number is 0), a date check, and the pinyin order.
const char *const kServerHelpers = R"sql(
create collation if not exists pinyin (provider = icu, locale = 'zh-u-kn-true');
create or replace function tuvarin_number(value text) returns double precision
  language sql immutable as
  $$ select coalesce(substring(value from '^\s*([-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?)')::double precision, 0) $$;
create or replace function tuvarin_is_date(value text) returns boolean
  language plpgsql immutable as
  $$ begin
       return value ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' and to_char(value::date, 'YYYY-MM-DD') = value;
     exception when others then
       return false;
     end $$;
)sql";

class ServerDatabase final : public Database {
public:
    ServerDatabase(const QString &connection, const QString &password)
        : Database(StoreKind::Server, withoutPassword(connection)), m_connection(connection), m_password(password) {}
    ~ServerDatabase() override { close(); }

    std::unique_ptr<Database> openAnother() const override
    {
        auto other = std::make_unique<ServerDatabase>(m_connection, m_password);
        other->reopen();
        return other;
    }

    void reopen() override
    {
        close();
        m_unitOpen = false;
        // libpq's complaint about a text it cannot read may quote the text.
        if (!isConnectionText(m_connection))
            throw DbError(QStringLiteral("数据库服务器的连接设置无法识别，请在“系统设置”中按 host=… port=… dbname=… user=… 的格式填写（不要写密码）。"),
                          QStringLiteral("connection text not understood"));
        const QByteArray info = m_connection.toUtf8();
        const QByteArray password = m_password.toUtf8();
        const char *keys[] = {"dbname", "password", "connect_timeout", "client_encoding", "application_name", nullptr};
        const char *values[] = {info.constData(), password.constData(), "10", "UTF8", "tuvarin", nullptr};
        m_conn = PQconnectdbParams(keys, values, 1);
        if (PQstatus(m_conn) != CONNECTION_OK) {
            const QString reason = serverMessage(m_conn);
            const bool wantsPassword = PQconnectionNeedsPassword(m_conn);
            close();
            throw DbError(connectFailureText(reason, wantsPassword), reason);
        }
        // The server's notices ("... does not exist, skipping") are not for the operator.
        PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
        startSession();
    }

    std::unique_ptr<Statement> prepare(const QString &sql, const QVariantList &params) override
    {
        if (!m_conn)
            throw DbError(QStringLiteral("数据库没有打开：%1").arg(path()), QStringLiteral("connection closed"));
        reconnectIfLost();
        // An insert returns its row id at once: no second trip to the server
        // to ask for it (a transfer inserts rows by the hundred thousand).
        static const QRegularExpression insert(QStringLiteral("^\\s*insert\\s+into\\s"), QRegularExpression::CaseInsensitiveOption);
        const bool inserts = insert.match(sql).hasMatch() && !sql.contains(QLatin1String(" returning "), Qt::CaseInsensitive);
        auto stmt = std::make_unique<ServerStatement>(m_conn, serverSql(inserts ? sql + QStringLiteral(" returning rowid") : sql),
                                                      &m_statements, inserts ? &m_lastRowid : nullptr, &m_connectionNumber);
        stmt->bindAll(params);
        return stmt;
    }

    std::unique_ptr<Statement> prepareScan(const QString &sql, const QVariantList &params) override
    {
        return scanInSteps(*this, sql, params);
    }

    std::unique_ptr<RowAppender> appendRows(const QString &table, const QStringList &columns) override
    {
        if (!m_conn)
            throw DbError(QStringLiteral("数据库没有打开：%1").arg(path()), QStringLiteral("connection closed"));
        reconnectIfLost();
        QStringList names;
        for (const QString &c : columns)
            names << QLatin1Char('"') + c + QLatin1Char('"');
        return copyAppender(m_conn, serverSql(QStringLiteral("copy \"%1\" (%2) from stdin").arg(table, names.join(QLatin1Char(',')))),
                            int(columns.size()));
    }

    bool hasTable(const QString &table) override
    {
        return scalar(QStringLiteral("select count(*) from information_schema.tables where table_schema = current_schema() "
                                     "and table_name = lower(?)"),
                      {table})
                   .toLongLong()
            > 0;
    }

    QStringList columnsOf(const QString &table) override
    {
        QStringList names;
        const auto stmt = prepare(QStringLiteral("select column_name from information_schema.columns where table_schema = current_schema() "
                                                 "and table_name = lower(?) and column_name <> 'rowid' order by ordinal_position"),
                                  {table});
        while (stmt->next())
            names << schemaSpelling(stmt->value(0).toString());
        return names;
    }

    qint64 lastInsertRowid() override { return m_lastRowid; }

    void begin() override
    {
        exec(QStringLiteral("begin"));
        m_unitOpen = true;
    }
    void beginSnapshot() override
    {
        exec(QStringLiteral("begin isolation level repeatable read read only"));
        m_unitOpen = true;
    }
    void commit() override
    {
        exec(QStringLiteral("commit"));
        m_unitOpen = false;
    }
    void rollback() override
    {
        m_unitOpen = false;
        if (inTransaction())
            PQclear(PQexec(m_conn, "rollback"));
    }
    // Transaction-scoped: the server lets go of it at commit or rollback, also
    // when the connection breaks.
    void lockKey(qint64 number) override { exec(QStringLiteral("select pg_advisory_xact_lock(?)"), {number}); }
    bool inTransaction() const override
    {
        if (!m_conn)
            return false;
        const PGTransactionStatusType s = PQtransactionStatus(m_conn);
        return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    }

    QString numberOf(const QString &expression) const override { return QStringLiteral("tuvarin_number(%1)").arg(expression); }
    QString sumOfNumbers(const QString &expression) const override
    {
        return QStringLiteral("coalesce(sum(tuvarin_number(%1)), 0)").arg(expression);
    }
    QString exactTextCollation() const override { return {}; }
    QString rowVersion() const override { return QStringLiteral("xmin::text"); }

    void createTable(const TableDef &table) override
    {
        if (!m_helpersReady) {
            const auto result = PQexec(m_conn, kServerHelpers);
            ResultHolder holder;
            holder.reset(result);
            if (PQresultStatus(result) != PGRES_COMMAND_OK)
                failResult(m_conn, result, QStringLiteral("无法在数据库服务器上建立数据表。"));
            m_helpersReady = true;
        }
        QStringList parts;
        for (const auto &c : table.columns) {
            if (c.kind == ColumnKind::Date)
                parts << QStringLiteral("\"%1\" text constraint \"date_%2_%1\" check (\"%1\" is null or tuvarin_is_date(\"%1\"))")
                             .arg(c.name, table.name);
            else if (c.width > 0)
                parts << QStringLiteral("\"%1\" text constraint \"len_%2_%1\" check (length(\"%1\") <= %3)").arg(c.name, table.name).arg(c.width);
            else
                parts << QStringLiteral("\"%1\" text").arg(c.name);
        }
        // The row id comes last, so the columns keep their places.
        parts << QStringLiteral("rowid bigserial primary key");
        exec(QStringLiteral("create table \"%1\" (%2)").arg(table.name, parts.join(QStringLiteral(", "))));
    }

private:
    // Once per connection: dates as the file store writes them, and how long a
    // statement waits for another desk's lock before it gives up.
    void startSession()
    {
        PQclear(PQexec(m_conn, "set datestyle = 'ISO, YMD'; set lock_timeout = '5s'"));
        ++m_connectionNumber;
    }

    // A connection the server or the network broke (a restart, a cable) is
    // renewed at the next action, with the password given at the start: the
    // action that found it broken was refused with the operator's sentence.
    // A transaction open when it broke stays refused until it is rolled back,
    // so the rest of that unit cannot land outside it.
    void reconnectIfLost()
    {
        if (PQstatus(m_conn) == CONNECTION_OK)
            return;
        if (m_unitOpen)
            throw DbError(lostConnectionText(), QStringLiteral("connection lost inside a transaction"));
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw DbError(lostConnectionText(), serverMessage(m_conn));
        startSession();
    }

    void close()
    {
        if (m_conn)
            PQfinish(m_conn);
        m_conn = nullptr;
    }

    // The server words its refusals in its own language (lc_messages): the
    // Chinese wordings are known as well as the English ones.
    QString connectFailureText(const QString &reason, bool wantsPassword) const
    {
        if (wantsPassword || reason.contains(QLatin1String("password authentication failed"))
            || reason.contains(QLatin1String("no password supplied")) || reason.contains(QStringLiteral("密码认证失败")))
            return QStringLiteral("无法登录数据库服务器：%1\n服务器拒绝了数据库密码，请检查后重试。").arg(path());
        if (reason.contains(QLatin1String("does not exist")) || reason.contains(QStringLiteral("不存在")))
            return QStringLiteral("无法登录数据库服务器：%1\n服务器上没有这个数据库，请检查连接设置。").arg(path());
        return QStringLiteral("无法连接数据库服务器：%1\n服务器没有应答，请检查网络和连接设置后重试。").arg(path());
    }

    QString m_connection;
    QString m_password;
    PGconn *m_conn = nullptr;
    int m_statements = 0;
    int m_connectionNumber = 0;
    bool m_unitOpen = false; // begin() was called and neither commit() nor rollback() since
    qint64 m_lastRowid = 0;
    bool m_helpersReady = false;
};

} // namespace

void failServerResult(const PGconn *conn, const PGresult *result, const QString &userMessage) { failResult(conn, result, userMessage); }

namespace {

// A value in the connection text's own quoting: bare when it can be,
// otherwise in single quotes with quotes and backslashes escaped.
QString conninfoValue(const char *value)
{
    const QString text = QString::fromUtf8(value);
    static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
    if (plain.match(text).hasMatch())
        return text;
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The connection text as libpq reads it; null when libpq cannot read it.
using ConninfoOptions = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;
ConninfoOptions parsedConnection(const QString &connection)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(connection.trimmed().toUtf8().constData(), &error);
    PQfreemem(error); // it may quote the text, password and all
    return {options, &PQconninfoFree};
}

} // namespace

bool isConnectionText(const QString &connection) { return parsedConnection(connection) != nullptr; }

QString withoutPassword(const QString &connection)
{
    // libpq's own parser decides what is a password, in every spelling it
    // reads (a URI's user:password@ or ?password=, quoted or escaped values).
    const ConninfoOptions options = parsedConnection(connection);
    if (!options)
        return {};
    QStringList kept;
    bool hadPassword = false;
    for (const PQconninfoOption *o = options.get(); o->keyword; ++o) {
        if (!o->val)
            continue;
        QByteArray value = o->val;
        if (qstrcmp(o->keyword, "password") == 0) {
            hadPassword = true;
            continue;
        }
        // A database name that is itself a connection text is read as one
        // where the text is handed over as the database name.
        if (qstrcmp(o->keyword, "dbname") == 0 && (value.contains('=') || value.startsWith("postgresql://") || value.startsWith("postgres://"))) {
            const QByteArray inner = withoutPassword(QString::fromUtf8(value)).toUtf8();
            hadPassword = hadPassword || inner != value.trimmed();
            value = inner;
        }
        kept << QString::fromLatin1(o->keyword) + QLatin1Char('=') + conninfoValue(value.constData());
    }
    // A text without a password is kept as the operator wrote it.
    return hadPassword ? kept.join(QLatin1Char(' ')) : connection.trimmed();
}

namespace {
QString checkedDatabaseName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("数据库名称只能由小写字母、数字和下划线组成：%1").arg(name), QStringLiteral("bad database name"));
    return name;
}
} // namespace

void createServerDatabase(const QString &connection, const QString &password, const QString &name)
{
    auto db = connectServer(connection, password, false);
    db->exec(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(checkedDatabaseName(name)));
}

void dropServerDatabase(const QString &connection, const QString &password, const QString &name)
{
    auto db = connectServer(connection, password, false);
    db->exec(QStringLiteral("drop database if exists %1 with (force)").arg(checkedDatabaseName(name)));
}

std::unique_ptr<Database> connectServer(const QString &connection, const QString &password, bool requireSchool)
{
    auto db = std::make_unique<ServerDatabase>(connection, password);
    db->reopen();
    if (requireSchool && !db->hasTable(QStringLiteral("UserTab")))
        throw DbError(QStringLiteral("数据库服务器上还没有本系统的数据：%1\n请先用 tuvarin-initdb --server 建立数据库。").arg(db->path()),
                      QStringLiteral("no school on the server"));
    return db;
}

} // namespace data
