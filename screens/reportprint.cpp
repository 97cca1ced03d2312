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

// Writes with `write`, then opens the file; every failure is told as an error.
bool writeAndOpen(QWidget *parent, const std::function<QString()> &write)
{
    QString path;
    {
        BusyCursor busy;
        if (!ui::guarded(parent, [&] { path = write(); }))
            return false;
    }
    if (!ui::openFileExternally(path)) {
        ui::showError(parent, QStringLiteral("报表已写入 %1，但没有能打开它的电子表格程序。").arg(QDir::toNativeSeparators(path)));
        return false;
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

bool printReport(QWidget *parent, const ReportLayout &layout, const data::RecordSet &rows, const QString &refusalWhenEmpty)
{
    if (!refusalWhenEmpty.isEmpty() && (!rows.isOpen() || rows.isEmpty())) {
        ui::inform(parent, refusalWhenEmpty, kPrintCaption);
        return false;
    }
    return writeAndOpen(parent, [&] { return writeReport(layout, rows); });
}

bool printGridReport(QWidget *parent, const GridReportLayout &layout, const QString &refusalWhenEmpty)
{
    if (!refusalWhenEmpty.isEmpty() && layout.rows.isEmpty()) {
        ui::inform(parent, refusalWhenEmpty, kPrintCaption);
        return false;
    }
    return writeAndOpen(parent, [&] { return writeGridReport(layout); });
}

bool printGridReport(QWidget *parent, const QString &appCaption, const QString &title, const QStringList &headers,
                     const QVector<QStringList> &rows, const QString &refusalWhenEmpty)
{
    return printGridReport(parent, GridReportLayout{.appCaption = appCaption, .title = title, .headers = headers, .rows = rows},
                           refusalWhenEmpty);
}

} // namespace report
