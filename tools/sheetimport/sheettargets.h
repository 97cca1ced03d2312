#pragma once
// The record sets a spreadsheet can be read into, told as data: per set its
// table, the columns a sheet may fill with the headers they are known by,
// the rule a value must pass, and the key that tells whether a row is
// already there (the database-file import's key where the set has one).
#include <QString>
#include <QStringList>
#include <vector>

namespace sheetimport {

enum class Rule {
    Text,  // at most the column's width in characters, no control characters
    Date,  // a date in one of the usual forms (see sheetdates.h); stored as yyyy-MM-dd
    Sex,   // "男" or "女"
    Score, // a whole number not below 0
};

struct TargetField {
    QString column;
    QStringList headers; // the caption first, then the usual variants
    Rule rule = Rule::Text;
    bool required = false;
    QString caption() const { return headers.value(0); }
};

struct SheetTarget {
    QString caption; // the choice in the window
    QString table;
    std::vector<TargetField> fields;
    QStringList key;
    // Columns naming the row's grade and class, which must be a class of the
    // class register (or be added to it); empty for the class register itself.
    QString gradeColumn;
    QString classColumn;

    const TargetField *field(const QString &column) const;
    int fieldIndex(const QString &column) const;
};

// Students first, then classes, course settings and grade sheets.
const std::vector<SheetTarget> &sheetTargets();

// The header as compared: blanks, a trailing colon, a "*" marking a
// required column and a remark in brackets left out.
QString bareHeader(const QString &header);

// For each sheet column, the column of target it fills (empty: not read).
// A header matches a field's caption or variants, or its column name; each
// field is filled by the first column that matches it.
QStringList matchHeaders(const SheetTarget &target, const QStringList &headers);

} // namespace sheetimport
