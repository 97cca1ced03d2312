// An .xls workbook of older office programs, read with libfreexl: texts come
// as UTF-8 and cells formatted as dates as yyyy-MM-dd.
#include "tools/sheets/sheetformats.h"

#include <QFile>
#include <freexl.h>

namespace sheets::detail {

namespace {

using namespace Qt::StringLiterals;

// Owns one libfreexl handle for the life of a read. The constructor throws SheetError when
// freexl_open fails, so an object that exists always has a handle, and the destructor closes it.
// Copying is deleted so the handle is never closed twice.
class Workbook {
public:
    explicit Workbook(const QString &path)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            m_handle = nullptr;
            throw SheetError(damaged(path, u"xls"_s));
        }
    }
    bool hasPassword() const
    {
        unsigned int protection = 0;
        return freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
               protection == FREEXL_BIFF_OBFUSCATED;
    }
    ~Workbook()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;
    const void *handle() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

// Turns one libfreexl value into a SheetCell. Integers and doubles become Number cells whose text
// comes from numberText, so 2005001 reads "2005001". Time-only values stay Text. Date and
// date-time values become Date cells cut to their first ten characters, so the time of day is
// dropped. Any other type, blank cells included, stays Empty.
SheetCell cellOf(const FreeXL_CellValue &value)
{
    SheetCell cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.kind = SheetCell::Kind::Number;
        cell.number = value.value.int_value;
        cell.text = numberText(cell.number);
        break;
    case FREEXL_CELL_DOUBLE:
        cell.kind = SheetCell::Kind::Number;
        cell.number = value.value.double_value;
        cell.text = numberText(cell.number);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        cell.kind = SheetCell::Kind::Text;
        cell.text = QString::fromUtf8(value.value.text_value);
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        cell.kind = SheetCell::Kind::Date;
        cell.text = QString::fromUtf8(value.value.text_value).left(10);
        break;
    default:
        break;
    }
    return cell;
}

} // namespace

// Reads the first worksheet cell by cell. The password check comes before any cell is read, so a
// protected file gets its own message instead of the damaged one. The message names the file by
// its last path part: "C:/data/a.xls" gives "a.xls".
Sheet readXls(const QString &path, const ReadProgress &progress)
{
    const Workbook book(path);
    if (book.hasPassword())
        throw SheetError(u"文件“%1”设置了打开密码，无法读取。请在表格程序中取消密码后另存，再导入。学校的数据没有任何改动。"_s
                             .arg(path.section(u'/', -1)));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.handle(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.handle(), &rows, &columns) != FREEXL_OK)
        throw SheetError(damaged(path, u"xls"_s));
    Sheet sheet;
    // Every row up to the sheet's dimensions is visited, and each row starts with one cell per
    // column. Rows whose cells are all empty are dropped but keep their sheet numbers, so row r is
    // numbered r + 1 even after gaps. Progress counts sheet rows, kept or not, and is reported at
    // r = 0, 2000, 4000 and so on.
    for (unsigned int r = 0; r < rows; ++r) {
        SheetRow row;
        row.number = int(r) + 1;
        row.cells.resize(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(book.handle(), r, c, &value) != FREEXL_OK)
                throw SheetError(damaged(path, u"xls"_s));
            row.cells[c] = cellOf(value);
        }
        if (!row.isEmpty())
            sheet.rows.push_back(std::move(row));
        if (progress && r % 2000 == 0 && !progress(r, rows))
            throw ReadCancelled();
    }
    return sheet;
}

} // namespace sheets::detail
