/*
 * Writes the rows that failed the checks into a new .xlsx workbook through libxlsxwriter. It first
 * makes sure the target folder exists, removes any old file and creates the new one through
 * data::createPrivateFile. Then it groups every Rejection by row number and writes a bold header
 * line. Each faulty row follows in the sheet's own order, ahead of its original cells. Nothing
 * reaches the disk until workbook_close, and any failure removes the file and throws
 * sheets::SheetError.
 */
#include "tools/sheetimport/rejectedsheet.h"

#include "data/privatefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <xlsxwriter.h>

namespace sheetimport {

namespace {

using namespace Qt::StringLiterals;

// Every failure message names the path, so the operator sees which file was not saved.
[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw sheets::SheetError(u"不合格的行未能保存到“%1”：%2"_s.arg(path, why));
}

// libxlsxwriter takes UTF-8 C strings, so the QString is converted here; a null format writes with
// the workbook's default format.
void put(lxw_worksheet *sheet, int row, int column, const QString &text, lxw_format *format = nullptr)
{
    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
}

} // namespace

void saveRejected(const QString &path, const sheets::Sheet &sheet, const std::vector<Rejection> &rejections)
{
    // Fails before touching any file when the path's folder is missing.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        fail(path, u"文件夹不存在。"_s);
    // Removing first lets createPrivateFile start from a fresh file instead of an existing one.
    QFile::remove(path);
    try {
        data::createPrivateFile(path);
    } catch (const data::DbError &e) {
        fail(path, e.userMessage());
    }
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book) {
        QFile::remove(path);
        fail(path, u"不能创建工作簿。"_s);
    }
    lxw_worksheet *out = workbook_add_worksheet(book, "不合格的行");
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);

    // The faults of each row, in the order they were found.
    QMap<int, std::pair<QStringList, QStringList>> faults;
    for (const auto &r : rejections) {
        auto &[columns, reasons] = faults[r.row];
        if (!columns.contains(r.column))
            columns << r.column;
        reasons << r.reason;
    }
    put(out, 0, 0, u"行号"_s, bold);
    put(out, 0, 1, u"不合格的列"_s, bold);
    put(out, 0, 2, u"原因"_s, bold);
    // The sheet's own columns start after the three fault columns, so sheet column c lands in
    // output column 3 + c.
    const int shift = 3;
    // The first sheet row is taken as the header row; its texts label the copied cells.
    if (!sheet.rows.empty())
        for (size_t c = 0; c < sheet.rows.front().cells.size(); ++c)
            put(out, 0, shift + int(c), sheet.rows.front().cells[c].text, bold);
    worksheet_set_column(out, 1, 1, 16, nullptr);
    worksheet_set_column(out, 2, 2, 60, nullptr);

    // Output lines advance only for written rows, so the result has no gaps between rejected rows.
    int line = 1;
    for (const auto &row : sheet.rows) {
        const auto found = faults.constFind(row.number);
        if (found == faults.constEnd())
            continue;
        worksheet_write_number(out, lxw_row_t(line), 0, row.number, nullptr);
        put(out, line, 1, found->first.join(u"、"_s));
        // Reasons are joined with no separator because each one built in rowchecks.cpp already
        // ends with its own full stop.
        put(out, line, 2, found->second.join(u""_s));
        // Empty cells are left unwritten so they stay blank rather than becoming empty strings.
        for (size_t c = 0; c < row.cells.size(); ++c)
            if (row.cells[c].kind != sheets::SheetCell::Kind::Empty)
                put(out, line, shift + int(c), row.cells[c].text);
        ++line;
    }
    // The workbook is actually written here; on failure the partial file is removed before
    // throwing.
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(path);
        fail(path, u"写入失败（磁盘已满或没有写入权限）。"_s);
    }
}

} // namespace sheetimport
