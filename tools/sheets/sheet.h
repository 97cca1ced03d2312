#pragma once
// A spreadsheet as rows of cells, read from an .xlsx workbook, an .xls
// workbook of older office programs or a .csv text (UTF-8 or GBK). Only the
// first worksheet is read. No widgets and no store here: what the rows mean
// is the caller's business.
#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

namespace sheets {

struct SheetCell {
    enum class Kind : unsigned char {
        Empty,
        Text,
        Number, // number holds the value, text its plain decimal spelling
        Date,   // a cell the workbook formats as a date: text is yyyy-MM-dd
    };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;

    bool isEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.trimmed().isEmpty()); }
};

struct SheetRow {
    int number = 0; // the row's number in the sheet, from 1
    std::vector<SheetCell> cells;
    bool isEmpty() const;
};

struct Sheet {
    // Rows in sheet order, rows without any cell left out; the first is
    // the header row.
    std::vector<SheetRow> rows;
};

// A file that cannot be read as a spreadsheet; what() is the operator's
// sentence in Chinese.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Told how far the reading has come (done of total, in the reader's own
// unit); returning false stops the reading with ReadCancelled.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;
class ReadCancelled : public std::exception {};

// The kind of spreadsheet is told from the file's first bytes (a zip is an
// .xlsx, a compound document an .xls); anything else is read as a .csv when
// its name says so. Throws SheetError for a file that is missing, of another
// kind, or damaged.
Sheet readSheet(const QString &path, const ReadProgress &progress = {});

// The file name filter of the open dialog for the accepted kinds.
QString sheetFileFilter();
// True when the name ends in one of the accepted spreadsheet suffixes.
bool looksLikeSheet(const QString &path);

// The spelling a number has in a cell: whole numbers without a decimal
// point or exponent (a student number 2005001 stays "2005001").
QString numberText(double value);

// The day a spreadsheet date serial number stands for (1900 date system:
// 1 is 1900-01-01, and the phantom 1900-02-29 of that system is skipped); an
// invalid date for serials outside 1..2958465 (9999-12-31).
QDate dateFromSerial(double serial);

} // namespace sheets
