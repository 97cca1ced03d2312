/*
 * Builds new stores. createLiveDatabase and createTemplateDatabase first clear the way for a new
 * file with prepareTarget, then create it. createSchool lays down every schema table and a first
 * user, and commits only after both steps succeed.
 */
#include "data/setup.h"

#include "data/database.h"
#include "data/privatefiles.h"
#include "data/schema.h"
#include "data/userstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

void prepareTarget(const QString &path, bool overwrite)
{
    // The parent folder is made first so that Database::create has somewhere to write. An existing
    // file is then either refused or removed before anything is created.
    makePrivateDirs(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path)) {
        if (!overwrite)
            throw DbError(QStringLiteral("数据库文件已存在，未作更改：%1").arg(path), QStringLiteral("file exists"));
        if (!QFile::remove(path))
            throw DbError(QStringLiteral("无法删除原有的数据库文件：%1").arg(path), QStringLiteral("remove failed"));
    }
}

QStringList allTableNames()
{
    QStringList names;
    for (const auto &t : schema::tables())
        names << t.name;
    return names;
}

} // namespace

void addUser(Database &db, const QString &name, const QString &password, const QStringList &flags)
{
    UserStore(db).add(name, password, flags);
}

void createSchool(Database &db, const QString &adminName, const QString &adminPassword)
{
    Transaction tx(db);
    schema::createTables(db, allTableNames());
    QStringList flags;
    // Adds one "2" per permission flag, so the list always matches the schema's flag count: with
    // five flags the first user gets five "2" entries.
    for (size_t i = 0; i < schema::permissionFlags().size(); ++i)
        flags << QStringLiteral("2");
    addUser(db, adminName, adminPassword, flags);
    tx.commit();
}

void createLiveDatabase(const QString &path, const QString &adminName, const QString &adminPassword, bool overwrite)
{
    prepareTarget(path, overwrite);
    auto db = Database::create(path);
    createSchool(*db, adminName, adminPassword);
}

void createTemplateDatabase(const QString &path, bool overwrite)
{
    prepareTarget(path, overwrite);
    auto db = Database::create(path);
    // Only the transferable tables are created here, and no user is added, unlike createSchool.
    schema::createTables(*db, schema::transferableTables());
}

} // namespace data
