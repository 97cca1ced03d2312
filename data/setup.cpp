#include "data/setup.h"

#include "data/database.h"
#include "data/password.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

void prepareTarget(const QString &path, bool overwrite)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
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
    QStringList columns{QStringLiteral("D_UserName"), QStringLiteral("D_PassWord")};
    QVariantList values{name, hashPassword(password)};
    const auto &all = schema::permissionFlags();
    for (size_t i = 0; i < all.size(); ++i) {
        columns << all[i].column;
        values << flags.value(int(i), QStringLiteral("1"));
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("insert into UserTab (%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
}

void createLiveDatabase(const QString &path, const QString &adminName, const QString &adminPassword, bool overwrite)
{
    prepareTarget(path, overwrite);
    auto db = Database::create(path);
    schema::createTables(*db, allTableNames());
    QStringList flags;
    for (size_t i = 0; i < schema::permissionFlags().size(); ++i)
        flags << QStringLiteral("2");
    addUser(*db, adminName, adminPassword, flags);
}

void createTemplateDatabase(const QString &path, bool overwrite)
{
    prepareTarget(path, overwrite);
    auto db = Database::create(path);
    schema::createTables(*db, schema::transferableTables());
}

} // namespace data
