/*
 * Reads a worksheet of an .xlsx back for tests by pulling single package entries out with the
 * external unzip tool and walking their XML with QXmlStreamReader. readXlsx reads the
 * shared-string table first, then fills one XlsxSheet from the sheet's cell, column, row, merge,
 * view and protection elements. lastRow and row work only on the cell map that readXlsx filled,
 * turning each key's letters and digits back into a column and a row. readXlsxPart hands any other
 * entry back as raw text.
 */
#include "tests/support/xlsxreader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace testing {

namespace {

bool unzipEntry(const QString &path, const QString &entry, QByteArray *out)
{
    // `unzip -p` writes the entry's bytes to standard output. A failed start, a crash, a nonzero
    // exit (for example when the entry is missing) or a run over 60 seconds all return false and
    // leave *out untouched.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    if (!unzip.waitForFinished(60000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return false;
    *out = unzip.readAllStandardOutput();
    return true;
}

// "AB12" -> column 28, row 12.
void splitRef(const QString &ref, int *column, int *row)
{
    // Letters are read in base 26 with A=1 and no zero digit. What follows the letters is the row,
    // so a reference with no digits gives row 0.
    int c = 0, i = 0;
    for (; i < ref.size() && ref.at(i).isLetter(); ++i)
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
    *column = c;
    *row = ref.mid(i).toInt();
}

QString refOf(int column, int row)
{
    // The inverse of splitRef. For column 28: (27 % 26) gives 'B' and c becomes 1, then (0 % 26)
    // gives 'A', so the result is "AB". Subtracting 1 before each step makes 26 the single letter
    // Z.
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

QStringList sharedStrings(const QByteArray &xml)
{
    // Index n of the result must match shared-string index n used by cells of type "s". Each si
    // item is therefore appended once, with the text of all its t runs joined. Empty input, as
    // when the part is absent, gives an empty list.
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            inSi = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inSi) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            inSi = false;
            strings.push_back(current);
        }
    }
    return strings;
}

} // namespace

int XlsxSheet::lastRow() const
{
    // Counts every key, including cells stored with empty text, so an empty styled cell still
    // raises the last row.
    int last = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        int c, r;
        splitRef(it.key(), &c, &r);
        last = qMax(last, r);
    }
    return last;
}

QStringList XlsxSheet::row(int row) const
{
    // The width comes from the rightmost cell with non-empty text. Gaps before it come back as
    // empty strings. For A4 "x", C4 "y" and an empty D4 the result is {"x", "", "y"}.
    int lastColumn = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        int c, r;
        splitRef(it.key(), &c, &r);
        if (r == row && !it.value().isEmpty())
            lastColumn = qMax(lastColumn, c);
    }
    QStringList texts;
    for (int c = 1; c <= lastColumn; ++c)
        texts.push_back(cells.value(refOf(c, row)));
    return texts;
}

bool readXlsx(const QString &path, XlsxSheet *sheet, QString *error, int sheetNumber)
{
    QByteArray xml, shared, styles, core;
    // Only the worksheet itself is required; the other three parts may be missing.
    if (!unzipEntry(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber), &xml)) {
        if (error)
            *error = QStringLiteral("cannot read the worksheet of ") + path;
        return false;
    }
    unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"), &shared); // absent when strings are inline
    // A failed read leaves its buffer empty, so the matching field below becomes an empty string.
    unzipEntry(path, QStringLiteral("xl/styles.xml"), &styles);
    unzipEntry(path, QStringLiteral("docProps/core.xml"), &core);
    const QStringList strings = sharedStrings(shared);
    *sheet = XlsxSheet{};
    sheet->stylesXml = QString::fromUtf8(styles);
    sheet->coreXml = QString::fromUtf8(core);

    QXmlStreamReader r(xml);
    // These carry state between elements: a c element sets which cell the later v or t text
    // belongs to.
    QString ref, type, value;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == u"sheetView" && a.hasAttribute(QLatin1String("zoomScale"))) {
                sheet->zoom = a.value(QLatin1String("zoomScale")).toInt();
            } else if (r.name() == u"col" && a.hasAttribute(QLatin1String("width"))) {
                // A col element covers columns min through max, and each one gets the same width.
                // For min=2, max=4, columns 2, 3 and 4 are filled.
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                    sheet->columnWidths.insert(c, a.value(QLatin1String("width")).toDouble());
            } else if (r.name() == u"row" && a.hasAttribute(QLatin1String("ht"))) {
                sheet->rowHeights.insert(a.value(QLatin1String("r")).toInt(), a.value(QLatin1String("ht")).toDouble());
            } else if (r.name() == u"c") {
                ref = a.value(QLatin1String("r")).toString();
                type = a.value(QLatin1String("t")).toString();
                value.clear();
                if (a.hasAttribute(QLatin1String("s")))
                    sheet->cellStyles.insert(ref, a.value(QLatin1String("s")).toInt());
                // The cell is entered with empty text first, so a cell with no value still appears
                // and counts for lastRow.
                sheet->cells.insert(ref, QString());
            } else if (r.name() == u"v") {
                // For type "s" the value is an index into the shared strings; an index out of
                // range gives an empty string. Only an absent type or type "n" marks the cell
                // numeric. Other types keep their raw text unmarked.
                value = r.readElementText();
                if (type == u"s")
                    value = strings.value(value.toInt());
                else if (type.isEmpty() || type == u"n")
                    sheet->numericCells.insert(ref);
                sheet->cells.insert(ref, value);
            } else if (r.name() == u"t" && type == u"inlineStr") {
                // An inline string may hold several t runs. Each is appended, and the cell is
                // stored again after every run.
                value += r.readElementText();
                sheet->cells.insert(ref, value);
            } else if (r.name() == u"mergeCell") {
                sheet->merges.push_back(a.value(QLatin1String("ref")).toString());
            } else if (r.name() == u"sheetProtection") {
                for (const auto &attr : a)
                    sheet->protection.insert(attr.name().toString(), attr.value().toString());
            }
        }
    }
    // An XML error anywhere fails the whole read, even though the sheet is already partly filled.
    if (r.hasError()) {
        if (error)
            *error = r.errorString();
        return false;
    }
    return true;
}

QString readXlsxPart(const QString &path, const QString &part)
{
    QByteArray xml;
    // Any failure gives an empty string, which cannot be told apart from an empty part.
    return unzipEntry(path, part, &xml) ? QString::fromUtf8(xml) : QString();
}

} // namespace testing
