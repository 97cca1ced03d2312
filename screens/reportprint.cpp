// The "打 印" side of reports: refusal of an empty result, the file's place
// and name, errors through the message seam, and opening the finished file
// with the desktop's spreadsheet application.
#include "data/paths.h"
#include "data/privatefiles.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "screens/report.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>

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

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Writes with `write`, then opens the file; a failure to write is told as an error.
bool writeAndOpen(QWidget *parent, const std::function<QString()> &write)
{
    QString path;
    {
        BusyCursor busy;
        if (!ui::guarded(parent, [&] { path = write(); }))
            return false;
    }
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
    return writeAndOpen(parent, [&] { return writeReport(layout, rows, chart); });
}

bool printGridReport(QWidget *parent, const GridReportLayout &layout, const QString &refusalWhenEmpty, const SheetChart *chart)
{
    if (!refusalWhenEmpty.isEmpty() && layout.rows.isEmpty()) {
        ui::inform(parent, refusalWhenEmpty, kPrintCaption);
        return false;
    }
    return writeAndOpen(parent, [&] { return writeGridReport(layout, chart); });
}

bool printGridReport(QWidget *parent, const QString &appCaption, const QString &title, const QStringList &headers,
                     const QVector<QStringList> &rows, const QString &refusalWhenEmpty)
{
    return printGridReport(parent, GridReportLayout{.appCaption = appCaption, .title = title, .headers = headers, .rows = rows},
                           refusalWhenEmpty);
}

} // namespace report
