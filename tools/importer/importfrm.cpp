/*
 * Builds the import tool's window on the shared transfer window, with its own texts and object
 * names, and wires its three buttons to the click handlers. The browse handler only records the
 * chosen path. The start handler calls the base class's startRun, and start, overridden here,
 * picks the route for the path. A spreadsheet goes to its own SheetImportFrm dialog, which opens
 * the live store when it loads. Any other file goes to the record-set import into the live store,
 * using the ticked sets and the base window's hooks.
 */
#include "tools/importer/importfrm.h"

#include "data/database.h"
#include "data/transfer.h"
#include "screens/filedialogs.h"
#include "tools/importer/sheetimportfrm.h"
#include "tools/sheets/sheet.h"

#include <QPushButton>

namespace importer {

namespace {

tools::TransferTexts importTexts()
{
    // The constructor's three connects look the buttons up by these object names, so a name
    // changed here must be changed there too.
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

// The destination is the live store, where SystemSet.ini of the tool's own
// program directory places it.
ImportFrm::ImportFrm(QWidget *parent) : TransferWindow(importTexts(), parent)
{
    connect(button(QStringLiteral("Button1")), &QPushButton::clicked, this, &ImportFrm::Button1Click);
    connect(button(QStringLiteral("Button2")), &QPushButton::clicked, this, &ImportFrm::Button2Click);
    connect(button(QStringLiteral("Button3")), &QPushButton::clicked, this, &ImportFrm::Button3Click);
}

void ImportFrm::Button2Click() { startRun(); }

void ImportFrm::Button3Click() { close(); }

void ImportFrm::Button1Click()
{
    // The chosen file is only read, when the import runs: a database file of
    // the system, or a spreadsheet.
    const QString path = ui::askOpenFileName(this, QStringLiteral("打开"), QString(),
                                             QStringLiteral("*.mdb (*.mdb);;") + sheets::sheetFileFilter());
    if (!path.isEmpty())
        setPath(path);
}

void ImportFrm::start(const QString &path)
{
    // A spreadsheet runs in a modal dialog of its own and the ticked sets of this window play no
    // part. show comes before load so the reading progress is visible. exec runs only if load
    // succeeded, so a failed or cancelled read just returns here.
    if (sheets::looksLikeSheet(path)) {
        SheetImportFrm sheet(path, [this] { return openLiveStore(); }, this);
        sheet.show();
        if (sheet.load())
            sheet.exec();
        return;
    }
    // Any other file goes to the record-set import. The ticked sets are read from path and
    // appended into the live store, which is opened inside the run rather than beforehand.
    runTransfer([&](const data::transfer::Hooks &hooks) {
        const auto live = openLiveStore();
        return data::transfer::importFromFile(path, *live, tickedSets(), hooks);
    });
}

} // namespace importer
