/*
 * Builds the title from the product name, the edition and the build's version macro, adding a
 * space before the version, which is prefixed with "V".
 */
#include "shell/programname.h"

#include "shell/programversion.h"

namespace shell {

QString productName() { return QStringLiteral("Tuvarin"); }
QString editionName() { return QStringLiteral("（高校版）"); }
QString versionText() { return QStringLiteral("V") + QStringLiteral(TUVARIN_VERSION); }
QString programTitle() { return productName() + editionName() + QLatin1Char(' ') + versionText(); }

QString versionCheckText()
{
    return QStringLiteral("当前版本是%1。本程序没有在线更新服务，不能自动检测是否有新版本，请向软件提供方询问。").arg(programTitle());
}

} // namespace shell
