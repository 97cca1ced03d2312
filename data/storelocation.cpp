/*
 * Reads and writes the store choice in SystemSet.ini and opens the live store from it. Both
 * storeLocation and setStoreLocation pass the connection text through withoutPassword, so no
 * password is taken from or put into the settings. openLiveStore opens the file directly or
 * connects to the server. refusedPassword lets a caller decide from a DbError whether asking for a
 * password is worth trying.
 */
#include "data/storelocation.h"

#include "data/inifile.h"
#include "data/paths.h"
#include "data/server/serverstore.h"

namespace data {

namespace {
const QString kSection = QStringLiteral("Store");
const QString kKind = QStringLiteral("Kind");
const QString kConnection = QStringLiteral("Connection");
const QString kServer = QStringLiteral("server");
} // namespace

StoreLocation storeLocation()
{
    StoreLocation location;
    // Only "server", in any letter case, picks the server. Anything else, including a missing
    // value, keeps the file default.
    if (readSystemSetting(kSection, kKind).compare(kServer, Qt::CaseInsensitive) == 0) {
        location.kind = StoreKind::Server;
        // A password typed into the file by hand is not used either.
        location.connection = withoutPassword(readIniValue(settingsIniPath(), kSection, kConnection, QString()));
    }
    return location;
}

bool setStoreLocation(const StoreLocation &location)
{
    const bool server = location.kind == StoreKind::Server;
    // The && skips writing the connection when the kind could not be written. False comes back if
    // either write fails.
    return writeSystemSetting(kSection, kKind, server ? kServer : QStringLiteral("file"))
        && writeSystemSetting(kSection, kConnection, withoutPassword(location.connection));
}

std::unique_ptr<Database> openLiveStore(const QString &password)
{
    const StoreLocation location = storeLocation();
    if (location.kind == StoreKind::File)
        return Database::open(liveDatabasePath());
    // An empty connection has two causes. Either the raw value is present but withoutPassword
    // could not read it, or nothing was set. The raw setting is read again to tell these apart and
    // give the matching message.
    if (location.connection.isEmpty() && !readIniValue(settingsIniPath(), kSection, kConnection, QString()).trimmed().isEmpty())
        throw DbError(QStringLiteral("系统设置中的数据库连接设置无法识别。请在“系统设置”中按 host=… port=… dbname=… user=… 的格式重新填写（不要写密码）。"),
                      QStringLiteral("connection text in SystemSet.ini not understood"));
    if (location.connection.isEmpty())
        throw DbError(QStringLiteral("系统设置中选择了数据库服务器，但没有填写连接设置。请在“系统设置”中填写后重试。"),
                      QStringLiteral("no connection text in SystemSet.ini"));
    return connectServer(location.connection, password);
}

bool refusedPassword(const DbError &error)
{
    // The server words its refusal in its own language (lc_messages): the
    // Chinese wording is known too.
    const QString &reason = error.reason();
    // Matches the English and Chinese server wordings in the reason, and also a user message that
    // already says the password was refused.
    return reason.contains(QLatin1String("password authentication failed")) || reason.contains(QLatin1String("no password supplied"))
        || reason.contains(QStringLiteral("密码认证失败")) || error.userMessage().contains(QStringLiteral("拒绝了数据库密码"));
}

} // namespace data
