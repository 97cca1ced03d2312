#include "data/backup.h"

#include "data/database.h"

namespace data {

void backupDatabase(Database &, const QString &target, const BackupProgress &)
{
    throw DbError(QStringLiteral("数据备份失败：%1").arg(target), QStringLiteral("not implemented"));
}

} // namespace data
