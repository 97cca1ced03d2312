// A .csv text: UTF-8 or GBK as the bytes tell, cells separated by commas
// (or by tabs when the first line has tabs and no comma), a cell in double
// quotes may hold separators, line breaks and doubled quotes. Every cell is
// text.
#include "tools/sheets/sheetformats.h"

#include "data/textencoding.h"

namespace sheets::detail {

Sheet readCsv(const QByteArray &bytes, const ReadProgress &progress)
{
    using namespace Qt::StringLiterals;
    if (bytes.contains('\0'))
        throw SheetError(u"文件不是文本表格（.csv）：其中含有二进制内容，可能已经损坏。学校的数据没有任何改动。"_s);
    const QString text = data::decodeText(bytes);
    const qsizetype firstBreak = text.indexOf(u'\n');
    const QStringView firstLine = QStringView(text).left(firstBreak < 0 ? text.size() : firstBreak);
    const QChar separator = !firstLine.contains(u',') && firstLine.contains(u'\t') ? u'\t' : u',';

    Sheet sheet;
    SheetRow row;
    row.number = 1;
    QString cell;
    bool quoted = false;   // inside a quoted cell
    bool wasQuoted = false; // the cell began with a quote
    const auto endCell = [&] {
        SheetCell c;
        if (!cell.isEmpty() || wasQuoted) {
            c.kind = SheetCell::Kind::Text;
            c.text = cell;
        }
        row.cells.push_back(std::move(c));
        cell.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endCell();
        const int next = row.number + 1;
        if (!row.isEmpty())
            sheet.rows.push_back(std::move(row));
        row = SheetRow{};
        row.number = next;
        if (progress && next % 2000 == 0 && !progress(0, 0))
            throw ReadCancelled();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == u'"' && cell.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == u'\n') {
            endRow();
        } else if (c == u'\r') {
            if (i + 1 < n && text.at(i + 1) == u'\n')
                continue;
            endRow();
        } else {
            cell += c;
        }
    }
    if (!cell.isEmpty() || wasQuoted || !row.cells.empty())
        endRow();
    return sheet;
}

} // namespace sheets::detail
