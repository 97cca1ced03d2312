/*
 * Reads a spreadsheet file into a Sheet, choosing the reader first by the file's leading bytes and
 * only then by its suffix. It also provides the shared helpers the import uses: SheetRow::isEmpty,
 * numberText for printing numeric cells, and dateFromSerial for spreadsheet date serials. The file
 * filter, suffix check and damaged-file message all use the same three suffixes. Every refusal is
 * thrown as SheetError with a sentence for the operator.
 */
#include "tools/sheets/sheet.h"

#include "tools/sheets/sheetformats.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace sheets {

namespace {

// Content signatures compared against the file's first bytes.
const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kCompoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

QString suffixOf(const QString &path) { return QFileInfo(path).suffix().toLower(); }

} // namespace

// A row with no cells counts as empty too.
bool SheetRow::isEmpty() const
{
    for (const auto &c : cells)
        if (!c.isEmpty())
            return false;
    return true;
}

// Whole finite values below 1e15 print without a decimal part, so 38596.0 gives "38596". Others
// use 15 significant digits, so 2.5 gives "2.5".
QString numberText(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QDate dateFromSerial(double serial)
{
    // The negated form also refuses NaN. A serial below 1, such as 0.5, gives an invalid date.
    if (!(serial >= 1 && serial < 2958466))
        return {};
    // floor drops the time of day, so 38596.75 names the same day as 38596. Serial 1 gives
    // 1899-12-31 plus one day, which is 1900-01-01.
    const qint64 day = qint64(std::floor(serial));
    // Serials from 61 on count from 1899-12-30 because the system believes
    // in a 29th of February 1900; the first sixty count from 1899-12-31.
    return day >= 61 ? QDate(1899, 12, 30).addDays(day) : QDate(1899, 12, 31).addDays(day);
}

QString sheetFileFilter() { return QStringLiteral("电子表格 (*.xlsx *.xls *.csv)"); }

bool looksLikeSheet(const QString &path)
{
    const QString s = suffixOf(path);
    return s == QLatin1String("xlsx") || s == QLatin1String("xls") || s == QLatin1String("csv");
}

namespace detail {

QString damaged(const QString &path, const QString &kind)
{
    return QStringLiteral("文件“%1”不是有效的 %2 电子表格，或者已经损坏，无法读取。学校的数据没有任何改动。")
        .arg(QFileInfo(path).fileName(), kind);
}

} // namespace detail

// Checks run in order: the path exists, it is a file, then it can be opened, each with its own
// message.
Sheet readSheet(const QString &path, const ReadProgress &progress)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw SheetError(QStringLiteral("找不到文件“%1”。").arg(path));
    if (!info.isFile())
        throw SheetError(QStringLiteral("“%1”是一个文件夹，请选择一个电子表格文件。").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("文件“%1”无法打开：没有读取权限。").arg(info.fileName()));
    // peek leaves the bytes unread, so readAll below still gets the whole file for the CSV reader.
    const QByteArray head = file.peek(8);
    // Content wins over suffix: a workbook carrying the wrong extension is still read by the right
    // reader.
    if (head.startsWith(kZipMagic))
        return detail::readXlsx(path, progress);
    if (head.startsWith(kCompoundMagic))
        return detail::readXls(path, progress);
    const QString suffix = suffixOf(path);
    if (suffix == QLatin1String("csv"))
        return detail::readCsv(file.readAll(), progress);
    // A .xlsx or .xls name without a matching signature is reported as damaged rather than as an
    // unsupported type.
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls"))
        throw SheetError(detail::damaged(path, suffix));
    throw SheetError(QStringLiteral("文件“%1”不是可以读取的电子表格：只接受 .xlsx、.xls 和 .csv 文件。")
                         .arg(info.fileName()));
}

} // namespace sheets
