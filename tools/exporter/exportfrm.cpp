#include "tools/exporter/exportfrm.h"

#include "data/database.h"
#include "data/transfer.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"

#include <QFileInfo>
#include <QPushButton>

namespace exporter {

namespace {

tools::TransferTexts exportTexts()
{
    return {
        .windowName = QStringLiteral("ExportFrm"),
        .caption = QStringLiteral("数据导出"),
        .pathLabel = QStringLiteral("请选择导出路径："),
        .browseName = QStringLiteral("Button3"),
        .browseAccessibleName = QStringLiteral("选择导出路径"),
        .progressLabel = QStringLiteral("进度："),
        .groupTitle = QStringLiteral("请选择需要导出的数据"),
        .startName = QStringLiteral("Button1"),
        .startText = QStringLiteral("开 始"),
        .quitName = QStringLiteral("Button2"),
        .quitText = QStringLiteral("退 出"),
        .emptyPath = QStringLiteral("导出路径不能为空！"),
        .succeeded = QStringLiteral("数据导出成功！"),
        .failed = QStringLiteral("数据导出失败！"),
        .failedSet = QStringLiteral("数据导出失败：“%1”未能导出，导出文件未作任何更改。"),
        .failedRun = QStringLiteral("数据导出失败，导出文件未作任何更改。"),
    };
}

} // namespace

QString applicationTitle() { return QStringLiteral(" 数据导出"); }

// The source is the live store, where SystemSet.ini of the tool's own program
// directory places it.
ExportFrm::ExportFrm(QWidget *parent) : TransferWindow(exportTexts(), parent)
{
    connect(button(QStringLiteral("Button3")), &QPushButton::clicked, this, &ExportFrm::Button3Click);
    connect(button(QStringLiteral("Button1")), &QPushButton::clicked, this, &ExportFrm::Button1Click);
    connect(button(QStringLiteral("Button2")), &QPushButton::clicked, this, &ExportFrm::Button2Click);
}

void ExportFrm::Button1Click() { startRun(); }

void ExportFrm::Button2Click() { close(); }

void ExportFrm::Button3Click()
{
    const QString path = ui::askSaveFileName(this, QStringLiteral("另存为"), QStringLiteral("Kolvane.mdb"), QStringLiteral("*.mdb (*.mdb)"));
    if (path.isEmpty())
        return;
    try {
        data::transfer::checkExportDestination(path);
    } catch (const data::DbError &e) {
        ui::showError(this, e.fullText(), messageCaption());
        return;
    }
    setPath(path);
    m_freshPath = path;
    // A broken template is told now rather than at the start of the export.
    try {
        data::transfer::checkTemplate();
    } catch (const data::DbError &e) {
        ui::showError(this, e.fullText(), messageCaption());
    }
}

void ExportFrm::start(const QString &path)
{
    try {
        data::transfer::checkExportDestination(path);
    } catch (const data::DbError &e) {
        ui::showError(this, e.fullText(), messageCaption());
        return;
    }
    // A path chosen through "......" gets a fresh copy of the template, and so
    // does a typed path where no file is yet; an existing file that an earlier
    // export filled is added to.
    const bool fresh = (!m_freshPath.isEmpty() && data::transfer::sameFile(path, m_freshPath)) || !QFileInfo::exists(path);
    runTransfer([&](const data::transfer::Hooks &hooks) {
        const auto live = openLiveStore();
        const auto result = data::transfer::exportToFile(*live, path, fresh, tickedSets(), hooks);
        if (fresh)
            m_freshPath.clear();
        return result;
    });
}

} // namespace exporter
