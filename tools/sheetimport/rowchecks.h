#pragma once
// Checking a spreadsheet's rows before anything is written, with the rules
// of the entry screens: widths in characters, dates in the usual forms, sex
// from its list, scores as whole numbers, and a grade and class the class
// register knows (or that may be added to it). Rows that pass are brought
// to the form they are stored in.
#include "tools/sheetimport/sheettargets.h"
#include "tools/sheets/sheet.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace sheetimport {

struct Rejection {
    int row = 0;    // the row's number in the sheet
    QString column; // the sheet column's header (or the field's caption)
    QString reason; // a Chinese sentence
};

// How the sheet's columns are read into a record set.
struct Mapping {
    const SheetTarget *target = nullptr;
    QStringList headers; // the sheet's first row
    QStringList columns; // per sheet column: the target column it fills, or empty
    // A grade and class missing from the class register is added to it
    // instead of refusing the row.
    bool createClasses = false;
};

// The target's required fields no sheet column fills, by caption.
QStringList missingFields(const Mapping &mapping);

// The classes of the register as "grade\nclass" texts.
QSet<QString> classKeys(const std::vector<QStringList> &gradeAndClass);

struct CheckedRows {
    std::vector<std::vector<QString>> good; // values in target field order
    std::vector<int> goodRows;              // their numbers in the sheet
    std::vector<Rejection> rejections;      // every fault, by row
    int rejectedRows = 0;
    std::vector<QStringList> newClasses; // grade and class to add to the register
};

class RowChecker {
public:
    RowChecker(const Mapping &mapping, const QSet<QString> &knownClasses);
    // The row's values as they would be stored (in target field order);
    // each fault goes to *faults. A value that failed stays as read.
    std::vector<QString> check(const sheets::SheetRow &row, std::vector<Rejection> *faults) const;

private:
    QString valueOf(const TargetField &field, const sheets::SheetCell &cell, QString *fault) const;
    const Mapping &m_mapping;
    const QSet<QString> &m_known;
    std::vector<int> m_sheetColumn; // per target field: its sheet column, -1 when none
    int m_grade = -1, m_class = -1; // field indexes
};

// Checks every row after the header row. Told progress (rows done of all);
// returning false stops with sheets::ReadCancelled.
CheckedRows checkRows(const sheets::Sheet &sheet, const Mapping &mapping, const QSet<QString> &knownClasses,
                      const std::function<bool(qint64, qint64)> &progress = {});

} // namespace sheetimport
