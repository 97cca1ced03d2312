// An .xlsx workbook: a zip (read with libzip) of XML parts (read with
// QXmlStreamReader). The first sheet of the workbook is read, with the
// shared strings its cells point to and the cell styles that tell a date
// from a number.
#include "tools/sheets/sheetformats.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <zip.h>

namespace sheets::detail {

namespace {

using namespace Qt::StringLiterals;

// Opens the zip read-only for the life of a read and throws SheetError when it cannot be opened.
// It is closed with zip_discard, so nothing is ever written back. The path is kept only for the
// error messages.
class Archive {
public:
    explicit Archive(const QString &path) : m_path(path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip)
            throw SheetError(damaged(path, u"xlsx"_s));
    }
    ~Archive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    bool has(const QString &name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    // The whole entry; a missing entry reads as empty when optional,
    // otherwise the file is damaged.
    QByteArray read(const QString &name, bool optional = false) const
    {
        // The entry is looked up once for its size and opened by the same UTF-8 name.
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip, utf8.constData(), 0, &st) != 0) {
            if (optional)
                return {};
            throw SheetError(damaged(m_path, u"xlsx"_s));
        }
        zip_file_t *entry = zip_fopen(m_zip, utf8.constData(), 0);
        if (!entry)
            throw SheetError(damaged(m_path, u"xlsx"_s));
        QByteArray bytes;
        // The size is reserved only when libzip reports it and it is below 2^31, so the
        // reservation fits a qsizetype. Otherwise the bytes simply grow as they are read.
        if ((st.valid & ZIP_STAT_SIZE) && st.size < (1ULL << 31))
            bytes.reserve(qsizetype(st.size));
        char buffer[1 << 16];
        for (;;) {
            const zip_int64_t n = zip_fread(entry, buffer, sizeof buffer);
            if (n < 0) {
                // The entry is closed before the throw so the open file is not left behind.
                zip_fclose(entry);
                throw SheetError(damaged(m_path, u"xlsx"_s));
            }
            if (n == 0)
                break;
            bytes.append(buffer, qsizetype(n));
        }
        zip_fclose(entry);
        return bytes;
    }

private:
    QString m_path;
    zip_t *m_zip = nullptr;
};

// The text of a string item: its <t> parts, the phonetic guides (<rPh>)
// left out.
QString stringItem(QXmlStreamReader &xml)
{
    // The counter holds the depth of open rPh elements, so a <t> inside a phonetic guide is
    // skipped even when guides nest. The loop stops at the closing si or is, which leaves the
    // reader just after this item for the caller.
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == "rPh"_L1)
                ++phonetic;
            else if (xml.name() == "t"_L1 && phonetic == 0)
                text += xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == "rPh"_L1)
                --phonetic;
            else if (xml.name() == "si"_L1 || xml.name() == "is"_L1)
                break;
        }
    }
    return text;
}

// The position of each si in the result is the index that an s-typed cell's value points to, so
// items must never be skipped or merged.
std::vector<QString> sharedStrings(const QByteArray &bytes)
{
    std::vector<QString> strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == "si"_L1)
            strings.push_back(stringItem(xml));
    return strings;
}

// A number format shows a date when it is one of the built-in date formats
// (the Chinese desktops' ones included) or its code, without its quoted
// texts, escapes and bracketed parts, names days, months or years.
bool isDateFormat(int id, const QString &code)
{
    // These ranges are taken as dates whatever their code says. A custom code is checked only when
    // the id is outside them.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    // The pattern strips quoted literals, backslash escapes, bracketed sections such as colours or
    // conditions, and the two-character _x and *x fillers. A letter inside "Total d" therefore no
    // longer makes a format look like a date.
    static const QRegularExpression noise(u"\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]|_.|\\*."_s);
    QString bare = code;
    bare.remove(noise);
    bare = bare.toLower();
    return bare.contains(u'y') || bare.contains(u'd') || bare.contains(u'm') || bare.contains(u'h');
}

// For each cell style (the s attribute of a cell): whether it shows a date.
std::vector<bool> dateStyles(const QByteArray &bytes)
{
    // Custom codes are collected from numFmt as they appear, so the lookup at each xf finds only
    // codes defined earlier in the file. The result is indexed by the position of the xf inside
    // cellXfs, which is the number a cell's s attribute holds. xf elements outside cellXfs, such
    // as those in cellStyleXfs, are ignored by the flag.
    QHash<int, QString> codes;
    std::vector<bool> dates;
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == "numFmt"_L1) {
                codes.insert(xml.attributes().value("numFmtId"_L1).toInt(), xml.attributes().value("formatCode"_L1).toString());
            } else if (xml.name() == "cellXfs"_L1) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == "xf"_L1) {
                const int id = xml.attributes().value("numFmtId"_L1).toInt();
                dates.push_back(isDateFormat(id, codes.value(id)));
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == "cellXfs"_L1) {
            inCellXfs = false;
        }
    }
    return dates;
}

// The worksheet part of the workbook's first sheet, and whether the
// workbook counts its dates from 1904.
struct FirstSheet {
    QString part = u"xl/worksheets/sheet1.xml"_s;
    bool from1904 = false;
};

FirstSheet firstSheet(const Archive &zip, const QString &path)
{
    // When the workbook names no sheet, or its relation is not found, the default part
    // xl/worksheets/sheet1.xml is used.
    FirstSheet found;
    QString relation;
    QXmlStreamReader book(zip.read(u"xl/workbook.xml"_s));
    while (!book.atEnd()) {
        if (book.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (book.name() == "workbookPr"_L1) {
            const auto v = book.attributes().value("date1904"_L1);
            found.from1904 = v == "1"_L1 || v == "true"_L1;
        } else if (book.name() == "sheet"_L1 && relation.isEmpty()) {
            for (const auto &a : book.attributes())
                if (a.name() == "id"_L1)
                    relation = a.value().toString();
        }
    }
    if (book.hasError())
        throw SheetError(damaged(path, u"xlsx"_s));
    if (relation.isEmpty())
        return found;
    // The relationships part is optional. When it is missing, the empty read leaves the default
    // part in place.
    QXmlStreamReader rels(zip.read(u"xl/_rels/workbook.xml.rels"_s, true));
    while (!rels.atEnd()) {
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == "Relationship"_L1 &&
            rels.attributes().value("Id"_L1) == relation) {
            const QString target = rels.attributes().value("Target"_L1).toString();
            // A Target that starts with '/' is taken from the zip root, so "/xl/worksheets/a.xml"
            // becomes "xl/worksheets/a.xml". Any other Target is relative to xl/, so
            // "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml".
            found.part = target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target;
        }
    }
    return found;
}

// "BC12" -> 54 (0-based column); the row part is ignored.
int columnOf(QStringView ref)
{
    // The letters are read as base 26 with A = 1 and stop at the first character that is not an
    // uppercase letter. For "BC12": B gives 2, then 2 * 26 + 3 = 55, then minus 1 gives 54. A ref
    // with no leading letters gives -1.
    int column = 0;
    for (const QChar c : ref) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

} // namespace

// The steps run in a fixed order. xl/workbook.xml must exist. The first sheet's part and date
// system come next, then the optional shared strings and styles. The sheet part is read last and
// must exist. The sheet XML is walked as one stream, with row, cell, column, type and dateStyle
// carrying the state from a row or cell start to the value and end elements that follow it.
Sheet readXlsx(const QString &path, const ReadProgress &progress)
{
    const Archive zip(path);
    if (!zip.has(u"xl/workbook.xml"_s))
        throw SheetError(damaged(path, u"xlsx"_s));
    const FirstSheet first = firstSheet(zip, path);
    const std::vector<QString> strings = sharedStrings(zip.read(u"xl/sharedStrings.xml"_s, true));
    const std::vector<bool> dates = dateStyles(zip.read(u"xl/styles.xml"_s, true));
    const QByteArray part = zip.read(first.part);

    Sheet sheet;
    QXmlStreamReader xml(part);
    SheetRow row;
    SheetCell cell;
    int column = -1;
    QString type;
    bool dateStyle = false;
    bool inRow = false;
    // Called at each cell's end. A cell with no column, or one still Empty, is dropped. The row
    // grows to column + 1 cells, and the skipped columns remain Empty, so a lone cell at C gives
    // three cells with the first two empty.
    const auto finishCell = [&] {
        if (column < 0 || cell.kind == SheetCell::Kind::Empty)
            return;
        if (size_t(column) >= row.cells.size())
            row.cells.resize(size_t(column) + 1);
        row.cells[size_t(column)] = std::move(cell);
    };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == "c"_L1 && inRow) {
                const auto attrs = xml.attributes();
                const auto ref = attrs.value("r"_L1);
                // A cell without an r attribute takes the column after the previous one. Column is
                // reset to -1 at each row start, so the first such cell lands in column 0.
                column = ref.isEmpty() ? column + 1 : columnOf(ref);
                type = attrs.value("t"_L1).toString();
                const int style = attrs.value("s"_L1).toInt();
                // A missing or unknown s reads as 0 and is looked up like any other style. An
                // index beyond the styles counts as not a date.
                dateStyle = style >= 0 && size_t(style) < dates.size() && dates[size_t(style)];
                cell = SheetCell{};
            } else if (name == "v"_L1 && column >= 0) {
                const QString v = xml.readElementText();
                // Shared-string cells must hold a valid index into the string list. A non-number
                // or out-of-range index makes the whole file damaged.
                if (type == "s"_L1) {
                    bool ok = false;
                    const qsizetype i = v.toLongLong(&ok);
                    if (!ok || i < 0 || size_t(i) >= strings.size())
                        throw SheetError(damaged(path, u"xlsx"_s));
                    cell.kind = SheetCell::Kind::Text;
                    cell.text = strings[size_t(i)];
                } else if (type == "str"_L1 || type == "e"_L1) {
                    cell.kind = SheetCell::Kind::Text;
                    cell.text = v;
                } else if (type == "b"_L1) {
                    cell.kind = SheetCell::Kind::Text;
                    cell.text = v == "1"_L1 ? u"TRUE"_s : u"FALSE"_s;
                } else if (type == "d"_L1) {
                    cell.kind = SheetCell::Kind::Date;
                    cell.text = v.left(10);
                } else {
                    bool ok = false;
                    cell.number = v.toDouble(&ok);
                    if (!ok)
                        throw SheetError(damaged(path, u"xlsx"_s));
                    // In a 1904 workbook the serial is shifted by 1462 days into the 1900 system
                    // that dateFromSerial expects. A date-styled number outside the serial range
                    // gives an invalid day and stays a Number cell with its plain spelling, so -5
                    // reads "-5".
                    const QDate day = dateStyle ? dateFromSerial(cell.number + (first.from1904 ? 1462 : 0)) : QDate();
                    cell.kind = day.isValid() ? SheetCell::Kind::Date : SheetCell::Kind::Number;
                    cell.text = day.isValid() ? day.toString(Qt::ISODate) : numberText(cell.number);
                }
            } else if (name == "is"_L1 && column >= 0) {
                cell.kind = SheetCell::Kind::Text;
                cell.text = stringItem(xml);
            } else if (name == "row"_L1) {
                inRow = true;
                const auto r = xml.attributes().value("r"_L1);
                row = SheetRow{};
                // A row without r takes the number after the last kept row, or 1 when none is kept
                // yet.
                row.number = r.isEmpty() ? (sheet.rows.empty() ? 1 : sheet.rows.back().number + 1) : r.toInt();
                column = -1;
            } else if (name == "f"_L1) {
                // The formula text is skipped so that only the result stored in the following <v>
                // fills the cell.
                xml.skipCurrentElement();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const auto name = xml.name();
            if (name == "c"_L1) {
                finishCell();
            } else if (name == "row"_L1) {
                inRow = false;
                if (!row.isEmpty())
                    sheet.rows.push_back(std::move(row));
                // Progress is checked whenever the kept-row count is a multiple of 2000. Done is
                // the reader's character offset and total is the part's size in bytes.
                if (progress && sheet.rows.size() % 2000 == 0 && !progress(xml.characterOffset(), part.size()))
                    throw ReadCancelled();
            }
        }
    }
    // A parse error or a truncated part anywhere in the stream rejects the whole file rather than
    // returning the rows read so far.
    if (xml.hasError())
        throw SheetError(damaged(path, u"xlsx"_s));
    return sheet;
}

} // namespace sheets::detail
