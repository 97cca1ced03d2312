// Writes the .xlsx of a report with libxlsxwriter. The workbook is written in
// constant-memory mode (rows go to disk as they are finished), so every cell
// is written in row order and the formats are made once per workbook.
#include "screens/report.h"
#include "screens/reportchart.h"

#include "screens/backgroundwork.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstring>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace report {

namespace {

constexpr const char *kSheetPassword = "pervaqtolmesiz";
constexpr double kTitleHeight = 25;
constexpr double kHeaderHeight = 20;
constexpr double kFirstColumnWidth = 20;
constexpr double kFourthColumnWidth = 15;

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw data::DbError(QStringLiteral("报表文件未能写入：%1").arg(QDir::toNativeSeparators(path)), reason);
}

// One workbook with one worksheet and the few formats every report uses.
class Sheet {
public:
    Sheet(const QString &path, const QString &appCaption, const QString &title)
        : m_path(path), m_title(title.toUtf8()), m_subject(appCaption.toUtf8())
    {
        const QFileInfo dir(QFileInfo(path).absolutePath());
        if (!dir.isDir() || !dir.isWritable())
            fail(path, QStringLiteral("文件夹不存在或不能写入。"));
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book) {
            QFile::remove(path); // the empty file reserved for the report
            fail(path, QStringLiteral("不能创建工作簿。"));
        }
        lxw_doc_properties props{};
        props.title = m_title.data();
        props.subject = m_subject.data();
        workbook_set_properties(m_book, &props);
        m_sheet = workbook_add_worksheet(m_book, nullptr);
        worksheet_set_zoom(m_sheet, 75);

        m_titleFormat = workbook_add_format(m_book);
        format_set_font_name(m_titleFormat, "隶书");
        format_set_font_size(m_titleFormat, 20);
        format_set_bold(m_titleFormat);
        format_set_align(m_titleFormat, LXW_ALIGN_CENTER);

        m_headerFormat = workbook_add_format(m_book);
        format_set_bold(m_headerFormat);
        format_set_align(m_headerFormat, LXW_ALIGN_CENTER);

        m_cellFormat = workbook_add_format(m_book);
        format_set_align(m_cellFormat, LXW_ALIGN_CENTER);

        m_dateFormat = workbook_add_format(m_book);
        format_set_align(m_dateFormat, LXW_ALIGN_CENTER);
        format_set_num_format(m_dateFormat, "yyyy-mm-dd");
    }
    ~Sheet()
    {
        if (m_book) { // an abandoned report leaves no half-written file behind
            workbook_close(m_book);
            QFile::remove(m_path);
        }
    }
    Sheet(const Sheet &) = delete;
    Sheet &operator=(const Sheet &) = delete;

    // Row 1: the title merged over the first `columns` columns.
    void title(const QString &text, int columns)
    {
        worksheet_set_row(m_sheet, 0, kTitleHeight, nullptr);
        const QByteArray utf8 = text.toUtf8();
        if (columns > 1)
            worksheet_merge_range(m_sheet, 0, 0, 0, lxw_col_t(columns - 1), utf8.constData(), m_titleFormat);
        else
            worksheet_write_string(m_sheet, 0, 0, utf8.constData(), m_titleFormat);
    }

    // Captions in row 2; with `twoRows` each caption is merged over rows 2-3.
    void header(const QStringList &captions, bool twoRows)
    {
        if (twoRows)
            worksheet_set_row(m_sheet, 1, kHeaderHeight, nullptr);
        QList<QByteArray> utf8;
        for (const QString &c : captions)
            utf8.push_back(c.toUtf8());
        // Row 2 is written completely before row 3 is touched: the merges
        // below pad row 3, and rows already left cannot be written again.
        for (int j = 0; j < utf8.size(); ++j)
            worksheet_write_string(m_sheet, 1, lxw_col_t(j), utf8.at(j).constData(), m_headerFormat);
        if (twoRows)
            for (int j = 0; j < utf8.size(); ++j)
                worksheet_merge_range(m_sheet, 1, lxw_col_t(j), 2, lxw_col_t(j), utf8.at(j).constData(), m_headerFormat);
    }

    void widths()
    {
        worksheet_set_column(m_sheet, 0, 0, kFirstColumnWidth, nullptr);
        worksheet_set_column(m_sheet, 3, 3, kFourthColumnWidth, nullptr);
    }

    // A NUL inside a text would end the cell there: it is left out and the
    // rest of the text kept.
    void text(int row, int column, const QString &value)
    {
        QByteArray utf8 = value.toUtf8();
        utf8.removeIf([](char c) { return c == '\0'; });
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), m_cellFormat);
    }

    // A cell straight from the store's UTF-8 text.
    void text(int row, int column, const data::RawCell &cell)
    {
        if (cell.text && std::memchr(cell.text, 0, size_t(cell.bytes))) {
            QByteArray whole(cell.text, cell.bytes);
            whole.removeIf([](char c) { return c == '\0'; });
            worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), whole.constData(), m_cellFormat);
            return;
        }
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), cell.text, m_cellFormat);
    }

    void date(int row, int column, const QDate &d)
    {
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
        worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &dt, m_dateFormat);
    }

    // A chart beside the rows, right of the last of `columns` columns (its
    // numbers on a sheet of their own, protected as the report).
    void chart(const SheetChart *chart, int columns)
    {
        if (chart)
            addSheetChart(m_book, m_sheet, *chart, 1, columns + 1, m_headerFormat, m_cellFormat, protect);
    }

    // Protects the sheet and writes the file.
    void finish()
    {
        protect(m_sheet);
        lxw_workbook *book = m_book;
        m_book = nullptr;
        const lxw_error err = workbook_close(book);
        if (err != LXW_NO_ERROR) {
            QFile::remove(m_path);
            fail(m_path, QString::fromUtf8(lxw_strerror(err)));
        }
    }

private:
    static void protect(lxw_worksheet *sheet)
    {
        lxw_protection allow{};
        allow.format_cells = 1;
        allow.format_columns = 1;
        allow.format_rows = 1;
        worksheet_protect(sheet, kSheetPassword, &allow);
    }

    QString m_path;
    QByteArray m_title;
    QByteArray m_subject;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_titleFormat = nullptr;
    lxw_format *m_headerFormat = nullptr;
    lxw_format *m_cellFormat = nullptr;
    lxw_format *m_dateFormat = nullptr;
};

// Tells the rows written so far; a cancel ends the report here.
void rowWritten(ui::WorkProgress *progress, qint64 done, qint64 total)
{
    if (progress && total > 0)
        progress->setPercent(int(done * 99 / total)); // the last step is the file's closing
}

// A report the operator cancelled while its file was being closed is removed all the same.
QString finished(const QString &path, ui::WorkProgress *progress)
{
    if (progress && progress->cancelled()) {
        QFile::remove(path);
        throw ui::WorkCancelled{};
    }
    if (progress)
        progress->setPercent(100);
    return path;
}

// A stored date (its yyyy-MM-dd text); invalid when there is none.
QDate dateOf(const data::RawCell &cell)
{
    if (cell.null || cell.bytes < 10)
        return {};
    return QDate::fromString(QLatin1StringView(cell.text, 10), Qt::ISODate);
}

} // namespace

QString columnLetters(int n)
{
    if (n < 1 || n > 702)
        return {};
    if (n <= 26)
        return QString(QChar(u'a' + (n - 1)));
    const int q = (n - 1) / 26;
    const int r = (n - 1) % 26;
    return QString(QChar(u'a' + (q - 1))) + QChar(u'a' + r);
}

QString writeReport(const ReportLayout &layout, const data::RecordSet &rows, const SheetChart *chart, ui::WorkProgress *progress)
{
    // Columns are looked up before anything is written, so a report naming a
    // field its rows lack fails without leaving a file.
    std::vector<int> sources;
    QStringList captions;
    for (const ReportColumn &c : layout.columns) {
        const int index = rows.isOpen() ? rows.columnIndex(c.field) : 0;
        if (index < 0)
            throw data::DbError(QStringLiteral("报表的字段“%1”不在数据中。").arg(c.field),
                                QStringLiteral("no such column: ") + c.field);
        sources.push_back(index);
        captions.push_back(c.caption);
    }
    const QString path = newReportPath(layout.title);
    Sheet sheet(path, layout.appCaption, layout.title);
    sheet.title(layout.title, int(layout.columns.size()));
    sheet.widths();
    sheet.header(captions, true);
    // Rows go from the store to the sheet one by one; the workbook writes
    // finished rows to disk, so no copy of the result is held anywhere.
    const qint64 total = progress && rows.isOpen() ? rows.size() : 0;
    if (rows.isOpen())
        rows.forEachRow(sources, [&](int r, const data::RawCell *cells) {
            rowWritten(progress, r, total);
            const int sheetRow = r + 3; // row 4 of the sheet
            for (size_t j = 0; j < sources.size(); ++j) {
                if (layout.columns[j].asDate) {
                    const QDate d = dateOf(cells[j]);
                    if (d.isValid()) {
                        sheet.date(sheetRow, int(j), d);
                        continue;
                    }
                }
                sheet.text(sheetRow, int(j), cells[j]);
            }
        });
    sheet.chart(chart, int(layout.columns.size()));
    sheet.finish();
    return finished(path, progress);
}

QString writeGridReport(const GridReportLayout &layout, const SheetChart *chart, ui::WorkProgress *progress)
{
    const QString path = newReportPath(layout.title);
    Sheet sheet(path, layout.appCaption, layout.title);
    sheet.title(layout.title, layout.titleColumns > 0 ? layout.titleColumns : int(layout.headers.size()));
    sheet.header(layout.headers, false);
    for (int r = 0; r < layout.rows.size(); ++r) {
        rowWritten(progress, r, layout.rows.size());
        const QStringList &row = layout.rows.at(r);
        for (int j = 0; j < row.size(); ++j)
            sheet.text(r + 2, j, row.at(j)); // row 3 of the sheet
    }
    sheet.chart(chart, int(layout.headers.size()));
    sheet.finish();
    return finished(path, progress);
}

QString writeGridReport(const QString &appCaption, const QString &title, const QStringList &headers,
                        const QVector<QStringList> &rows)
{
    return writeGridReport(GridReportLayout{.appCaption = appCaption, .title = title, .headers = headers, .rows = rows});
}

} // namespace report
