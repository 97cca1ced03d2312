#pragma once
// Reads back the first worksheet of a produced .xlsx (through `unzip -p`):
// cell texts, merges, widths, heights, zoom, protection and the raw styles,
// enough for tests to check what a report wrote.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace testing {

struct XlsxSheet {
    QMap<QString, QString> cells;        // "A4" -> text, or the raw number of a numeric cell
    QSet<QString> numericCells;          // cells holding a number (dates are numbers)
    QMap<QString, int> cellStyles;       // "A1" -> style index (cellXfs)
    QStringList merges;                  // "A1:M1", "A2:A3", ...
    QMap<int, double> columnWidths;      // 1-based column -> width, only columns given one
    QMap<int, double> rowHeights;        // 1-based row -> height, only rows given one
    int zoom = 100;
    QMap<QString, QString> protection;   // attributes of sheetProtection; empty when unprotected
    QString stylesXml;                   // xl/styles.xml as written
    QString coreXml;                     // docProps/core.xml as written

    QString text(const QString &ref) const { return cells.value(ref); }
    int lastRow() const;                 // 0 when the sheet has no cell
    // Texts of one row from column A up to its last written cell.
    QStringList row(int row) const;
};

// False (with the reason in *error) when the file cannot be read. The first
// worksheet unless another is named by its number.
bool readXlsx(const QString &path, XlsxSheet *sheet, QString *error = nullptr, int sheetNumber = 1);
// One part of the package as written ("xl/charts/chart1.xml"); empty when it is not there.
QString readXlsxPart(const QString &path, const QString &part);

} // namespace testing
