// The "打 印" side of reports: refusal of an empty result, the file's place
// and name, writing off the window's thread, errors through the message
// seam, and opening the finished file with the desktop's spreadsheet
// application.
#include "data/paths.h"
#include "data/privatefiles.h"
#include "screens/backgroundwork.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "screens/report.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace report {

namespace {

const QString kPrintCaption = QStringLiteral("打印提示");

// A title made safe for a file name (computed titles carry typed grades and terms).
QString fileSafe(const QString &title)
{
    QString name;
    for (const QChar c : title)
        name += (c.isPrint() && !QStringLiteral("/\\:*?\"<>|").contains(c)) ? c : QChar(u'_');
    return name.trimmed().isEmpty() ? QStringLiteral("报表") : name.trimmed();
}

// Writes with `write` off the window's thread, then opens the file; a failure
// to write is told as an error, a cancelled report is left unsaid.
bool writeAndOpen(QWidget *parent, const QString &caption, const std::function<QString(ui::WorkProgress &)> &write)
{
    QString path;
    bool written = false;
    const ui::BackgroundTexts texts{.caption = caption.isEmpty() ? kPrintCaption : caption,
                                    .label = QStringLiteral("正在生成报表，请稍候……")};
    if (!ui::guarded(parent, [&] { written = ui::runInBackground(parent, texts, [&](ui::WorkProgress &p) { path = write(p); }); }))
        return false;
    if (!written)
        return false;
    // The report is written either way; without a spreadsheet application
    // the operator is told where it is and may open its folder instead.
    if (!ui::openFileExternally(path)) {
        const QString text = QStringLiteral("报表已保存到：\n%1\n\n本机没有能打开它的电子表格程序。可以打开报表所在的文件夹，"
                                            "用其他电脑上的电子表格程序查看或打印。")
                                 .arg(QDir::toNativeSeparators(path));
        if (ui::offer(parent, text, QStringLiteral("提示"), QStringLiteral("打开文件夹")))
            ui::openFileExternally(QFileInfo(path).absolutePath());
    }
    return true;
}

} // namespace

QString newReportPath(const QString &title)
{
    const QString dir = data::reportsDir();
    try {
        data::makePrivateDirs(dir);
    } catch (const data::DbError &e) {
        throw data::DbError(QStringLiteral("报表文件夹不能创建：%1").arg(QDir::toNativeSeparators(dir)), e.reason());
    }
    const QString stem = fileSafe(title) + QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(dir).filePath(stem + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(stem + QStringLiteral("-%1.xlsx").arg(n));
    // The workbook is written into this empty file and keeps its mode: a
    // report of students' records is its owner's only.
    data::createPrivateFile(path);
    return path;
}

bool printReport(QWidget *parent, const ReportLayout &layout, const data::RecordSet &rows, const QString &refusalWhenEmpty,
                 const SheetChart *chart)
{
    if (!refusalWhenEmpty.isEmpty() && (!rows.isOpen() || rows.isEmpty())) {
        ui::inform(parent, refusalWhenEmpty, kPrintCaption);
        return false;
    }
    // A table's rows are read on the writing thread through a connection of
    // its own; the screen's grid keeps reading through the window's.
    const data::RecordSet copy = rows;
    return writeAndOpen(parent, layout.appCaption, [&](ui::WorkProgress &progress) {
        if (!copy.isOpen() || !copy.isTable())
            return writeReport(layout, copy, chart, &progress);
        const auto own = copy.database()->openAnother();
        return writeReport(layout, copy.readingThrough(*own), chart, &progress);
    });
}

bool printGridReport(QWidget *parent, const GridReportLayout &layout, const QString &refusalWhenEmpty, const SheetChart *chart)
{
    if (!refusalWhenEmpty.isEmpty() && layout.rows.isEmpty()) {
        ui::inform(parent, refusalWhenEmpty, kPrintCaption);
        return false;
    }
    return writeAndOpen(parent, layout.appCaption, [&](ui::WorkProgress &progress) { return writeGridReport(layout, chart, &progress); });
}

bool printGridReport(QWidget *parent, const QString &appCaption, const QString &title, const QStringList &headers,
                     const QVector<QStringList> &rows, const QString &refusalWhenEmpty)
{
    return printGridReport(parent, GridReportLayout{.appCaption = appCaption, .title = title, .headers = headers, .rows = rows},
                           refusalWhenEmpty);
}

} // namespace report
