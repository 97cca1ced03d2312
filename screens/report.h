#pragma once
// Spreadsheet reports: every "打 印" writes the records its screen stands for
// into a new protected .xlsx in the reports folder and opens it with the
// desktop's spreadsheet application (through the desktop seam).
#include "data/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

class QWidget;

namespace ui {
class WorkProgress;
}

namespace report {

struct ReportColumn {
    QString caption;     // header caption (rows 2-3)
    QString field;       // source column, looked up by name
    bool asDate = false; // handed over as a date value, not as text
};

struct ReportLayout {
    QString appCaption;  // e.g. "学生档案报表打印"
    QString title;       // e.g. "学生档案报表"
    std::vector<ReportColumn> columns;
};

// A chart a report carries as a native spreadsheet chart: its numbers are
// written as a small table on a second sheet, and the chart, drawing from
// those cells (so it follows them in the spreadsheet program), stands to the
// right of the report's rows with one blank column between.
struct SheetChart {
    enum class Type { Column, Line, Pie, PercentColumn, Histogram };
    Type type = Type::Column;
    QString title;
    QString categoryCaption;  // the table's first header and the category axis
    QString valueCaption;     // the value axis
    QStringList categories;
    struct Series {
        QString name;         // its header in the table and its legend entry
        QVector<double> values;
    };
    std::vector<Series> series;
};

// Lower-case spreadsheet column letters: 1 -> "a", 27 -> "aa", 702 -> "zz".
QString columnLetters(int n);

// The standard report: title merged over row 1, captions merged over rows 2-3,
// data from row 4. Writes the file and returns its path; throws data::DbError
// with a clear message when the file cannot be written. With a progress, the
// rows written are told there, and a cancel throws ui::WorkCancelled and
// removes the file. With a chart, the chart is added beside the rows.
QString writeReport(const ReportLayout &layout, const data::RecordSet &rows, const SheetChart *chart = nullptr,
                    ui::WorkProgress *progress = nullptr);

// A report whose header is computed at run time (fee standards, grade
// statistics). Its title may span another number of columns than its captions.
struct GridReportLayout {
    QString appCaption;
    QString title;
    int titleColumns = 0; // 0: as many as there are captions
    QStringList headers;
    QVector<QStringList> rows;
};

// The variant with a computed header: title row, captions in row 2, data from
// row 3, no widths set.
QString writeGridReport(const GridReportLayout &layout, const SheetChart *chart = nullptr, ui::WorkProgress *progress = nullptr);
QString writeGridReport(const QString &appCaption, const QString &title, const QStringList &headers,
                        const QVector<QStringList> &rows);

// What a "打 印" handler calls. With a refusal text, an empty record set is
// refused with that text and caption "打印提示" before anything is written.
// The report is written off the window's thread (a large one shows its
// progress and can be cancelled, leaving no file). Errors are shown through
// the message seam. True when a report was opened.
bool printReport(QWidget *parent, const ReportLayout &layout, const data::RecordSet &rows, const QString &refusalWhenEmpty = {},
                 const SheetChart *chart = nullptr);
bool printGridReport(QWidget *parent, const QString &appCaption, const QString &title, const QStringList &headers,
                     const QVector<QStringList> &rows, const QString &refusalWhenEmpty = {});
bool printGridReport(QWidget *parent, const GridReportLayout &layout, const QString &refusalWhenEmpty = {},
                     const SheetChart *chart = nullptr);

// Where a new report goes: the reports folder, a name made of the title and
// the moment of writing, made unique when that name is taken.
QString newReportPath(const QString &title);

} // namespace report
