#include "tools/importer/importfrm.h"

#include "data/transfer.h"
#include "screens/filedialogs.h"

namespace importer {

namespace {

tools::TransferTexts importTexts()
{
    return {
        .windowName = QStringLiteral("ImportFrm"),
        .caption = QStringLiteral("数据导入"),
        .pathLabel = QStringLiteral("源数据路径："),
        .browseName = QStringLiteral("Button1"),
        .browseAccessibleName = QStringLiteral("选择源数据路径"),
        .progressLabel = QStringLiteral("进度条："),
        .groupTitle = QStringLiteral("请选择需要导入的数据"),
        .startName = QStringLiteral("Button2"),
        .startText = QStringLiteral("开始导入"),
        .quitName = QStringLiteral("Button3"),
        .quitText = QStringLiteral("退出程序"),
        .emptyPath = QStringLiteral("导入路径不能为空！"),
        .succeeded = QStringLiteral("数据导入成功！"),
        .failed = QStringLiteral("数据导入失败！"),
        .failedSet = QStringLiteral("数据导入失败：“%1”未能导入，数据库未作任何更改。"),
        .failedRun = QStringLiteral("数据导入失败，数据库未作任何更改。"),
    };
}

} // namespace

QString applicationTitle() { return QStringLiteral("数据导入"); }

// The destination is the live database of the tool's own program directory.
ImportFrm::ImportFrm(QWidget *parent) : TransferWindow(importTexts(), parent) {}

void ImportFrm::browse()
{
    // The chosen file is only read, when the import runs.
    const QString path = ui::askOpenFileName(this, QStringLiteral("打开"), QString(), QStringLiteral("*.mdb (*.mdb)"));
    if (!path.isEmpty())
        setPath(path);
}

void ImportFrm::start(const QString &path)
{
    runTransfer([&](const data::transfer::Hooks &hooks) {
        data::transfer::importFromFile(path, livePath(), tickedSets(), hooks);
    });
}

} // namespace importer
