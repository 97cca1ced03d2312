/*
 * Implements UserStore by building SQL against UserTab. Table and column names are fixed quoted
 * identifiers spliced into the text, while names, passwords and flag values travel as bound
 * parameters. Reads of one user go through oneUser, which applies the database's exact-text
 * collation and takes the lowest rowid. setFlags and setPassword match the name with the same
 * collation but update every row holding it. Flag columns always come from schema::permissionFlags
 * in its order, so flags, setFlags and add pair values with columns by position. addIfNew and
 * replacePassword run their check and their write inside withKeyLock on the user name.
 */
#include "data/userstore.h"

#include "data/database.h"
#include "data/keylock.h"
#include "data/password.h"
#include "data/recordset.h"
#include "data/schema.h"

namespace data {

namespace {

const QString kTable = QStringLiteral("\"UserTab\"");
const QString kName = QStringLiteral("\"D_UserName\"");
const QString kPassword = QStringLiteral("\"D_PassWord\"");
// Names match exactly whatever collation the column may carry; of two rows
// with one name the first stored counts, as a walk over the rows would find it.
QString oneUser(const Database &db)
{
    // Callers append this after their select and pass the name as the first parameter; the
    // collation text lands right after ?1, so it governs that comparison.
    return QStringLiteral(" where \"D_UserName\"=?1%1 order by rowid limit 1").arg(db.exactTextCollation());
}

// The column names that reach it come only from the schema's flag list.
QString quoted(const QString &column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

QStringList flagColumns()
{
    // Quoted flag columns in schema order; the values of flags, setFlags and add are matched to
    // these by position.
    QStringList columns;
    for (const auto &flag : schema::permissionFlags())
        columns << quoted(flag.column);
    return columns;
}

// The schema's spelling of a flag column; the caller's text never reaches SQL.
QString flagColumn(const QString &flag)
{
    // The match ignores letter case, but the returned column is spelled as the schema has it; an
    // unknown flag throws before any query runs.
    for (const auto &f : schema::permissionFlags())
        if (f.column.compare(flag, Qt::CaseInsensitive) == 0)
            return quoted(f.column);
    throw DbError(QStringLiteral("没有这一项用户权限：%1").arg(flag), QStringLiteral("no permission flag ") + flag);
}

QVariantList flagValues(const QStringList &values)
{
    // Yields exactly one value per permission flag: a missing position becomes "1" and values past
    // the flag count are dropped. With three flags and {"2"}, the result is {"2","1","1"}.
    QVariantList out;
    const int n = int(schema::permissionFlags().size());
    for (int i = 0; i < n; ++i)
        out << values.value(i, QStringLiteral("1"));
    return out;
}

} // namespace

QStringList UserStore::names()
{
    const RecordSet rows = m_db.query(QStringLiteral("select %1 from %2 order by rowid").arg(kName, kTable));
    QStringList out;
    for (int r = 0; r < rows.size(); ++r)
        out << displayText(rows.value(r, 0));
    return out;
}

QVector<UserRow> UserStore::rows()
{
    // The rowid becomes UserRow::key, so remove later deletes exactly that row even when two rows
    // share a name.
    const RecordSet rows = m_db.query(QStringLiteral("select rowid, %1 from %2 order by rowid").arg(kName, kTable));
    QVector<UserRow> out;
    out.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        out.push_back({rows.value(r, 0).toLongLong(), displayText(rows.value(r, 1))});
    return out;
}

qint64 UserStore::count() { return m_db.scalar(QStringLiteral("select count(*) from %1").arg(kTable)).toLongLong(); }

bool UserStore::exists(const QString &name)
{
    // Relies on scalar giving an invalid QVariant when the select finds no row.
    return m_db.scalar(QStringLiteral("select 1 from %1").arg(kTable) + oneUser(m_db), {name}).isValid();
}

bool UserStore::verify(const QString &name, const QString &password)
{
    // rowid is fetched with the password so that the rehash below touches only the row that was
    // checked.
    const RecordSet row = m_db.query(QStringLiteral("select rowid, %1 from %2").arg(kPassword, kTable) + oneUser(m_db), {name});
    if (row.isEmpty())
        return false;
    const QString stored = displayText(row.value(0, 1));
    if (!verifyPassword(password, stored))
        return false;
    // A password still stored as plain text (written by hand or by an older
    // version) is replaced by its hash once it has been typed correctly.
    if (!isPasswordHash(stored))
        m_db.exec(QStringLiteral("update %1 set %2=? where rowid=?").arg(kTable, kPassword), {hashPassword(password), row.value(0, 0)});
    return true;
}

bool UserStore::granted(const QString &name, const QString &flag)
{
    const QString column = flagColumn(flag);
    const QVariant value = m_db.scalar(QStringLiteral("select %1 from %2").arg(column, kTable) + oneUser(m_db), {name});
    // Only a stored text of exactly "2" grants; any other text refuses.
    return displayText(value) == QLatin1String("2");
}

QStringList UserStore::flags(const QString &name)
{
    const RecordSet row =
        m_db.query(QStringLiteral("select %1 from %2").arg(flagColumns().join(QLatin1Char(',')), kTable) + oneUser(m_db), {name});
    QStringList values;
    // No matching row leaves the list empty; otherwise there is one value per flag column, in flag
    // order.
    if (!row.isEmpty())
        for (int c = 0; c < row.columnCount(); ++c)
            values << displayText(row.value(0, c));
    return values;
}

void UserStore::setFlags(const QString &name, const QStringList &values)
{
    QStringList assignments;
    for (const QString &column : flagColumns())
        assignments << column + QStringLiteral("=?");
    QVariantList params = flagValues(values);
    // The name is the last parameter, for the where clause's placeholder. With three flags the
    // parameters are {v1,v2,v3,name}.
    params << name;
    m_db.exec(QStringLiteral("update %1 set %2 where %3=?%4").arg(kTable, assignments.join(QLatin1Char(',')), kName, m_db.exactTextCollation()),
              params);
}

namespace {
// The lock of one user name, for the writes that check before they write.
Query userKey(const QString &name)
{
    return {.table = QStringLiteral("UserTab"), .filters = {{.column = QStringLiteral("D_UserName"), .value = name}}};
}
} // namespace

bool UserStore::addIfNew(const QString &name, const QString &password, const QStringList &flags)
{
    bool added = false;
    // Both exists and add run while the lock is held; added is set only after the insert, so a
    // taken name returns false.
    withKeyLock(m_db, userKey(name), [&] {
        if (exists(name))
            return;
        add(name, password, flags);
        added = true;
    });
    return added;
}

bool UserStore::replacePassword(const QString &name, const QString &oldPassword, const QString &newPassword)
{
    bool replaced = false;
    withKeyLock(m_db, userKey(name), [&] {
        // verify may rehash a plain-text password here; setPassword then overwrites it within the
        // same lock.
        if (!verify(name, oldPassword))
            return;
        setPassword(name, newPassword);
        replaced = true;
    });
    return replaced;
}

void UserStore::add(const QString &name, const QString &password, const QStringList &flags)
{
    // Columns are name, password, then the flags; the parameters follow the same order, with
    // flagValues padded to the flag count, so there is one mark per column.
    const QStringList columns = QStringList{kName, kPassword} + flagColumns();
    QVariantList params{name, hashPassword(password)};
    params += flagValues(flags);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    m_db.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(kTable, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              params);
}

void UserStore::setPassword(const QString &name, const QString &password)
{
    // Every row whose name matches exactly gets the new hash.
    m_db.exec(QStringLiteral("update %1 set %2=? where %3=?%4").arg(kTable, kPassword, kName, m_db.exactTextCollation()),
              {hashPassword(password), name});
}

bool UserStore::remove(const UserRow &row)
{
    // exec returns the affected row count; zero means the row was already gone.
    return m_db.exec(QStringLiteral("delete from %1 where rowid=?").arg(kTable), {row.key}) > 0;
}

} // namespace data
