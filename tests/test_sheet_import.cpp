// New students (and classes, courses, grades) read from a spreadsheet: the
// three formats read alike, headers find their fields, dates come in the
// usual forms, rows that fail are listed and saved, rows already there are
// skipped, and a run writes all of its rows or none.
#include "data/database.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"
#include "tools/importer/importfrm.h"
#include "tools/importer/sheetimportfrm.h"
#include "tools/sheetimport/rejectedsheet.h"
#include "tools/sheetimport/sheetdates.h"
#include "tools/sheetimport/sheetwrite.h"
#include "tools/sheets/sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>
#include <xlsxwriter.h>

using namespace sheetimport;
using sheets::SheetCell;
using testing::child;

namespace {

const QStringList kHeaders{"学号", "姓名", "性别", "出生日期", "联系电话", "年级", "班级"};
using Rows = QList<QStringList>;

// The admissions rows of the .xls fixture, as texts of a .csv.
const Rows kAdmissions{
    {"2005001", "张三", "男", "2005-09-01", "13800138000", "2005级", "计算机1班"},
    {"2005002", "李四", "女", "1987年3月5日", "010-12345678", "2005级", "计算机1班"},
};

// An .xlsx of header and rows: texts as strings, a text "#n" as the number
// n, a text "@yyyy-MM-dd" as a date-formatted serial. constantMemory writes
// inline strings instead of shared ones.
void writeXlsx(const QString &path, const QStringList &headers, const Rows &rows, bool constantMemory = false)
{
    // The options start zeroed so that only the constant-memory choice differs from the library
    // defaults.
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    // QFile::encodeName gives the path in the file system's local encoding, which matters because
    // the callers' file names hold Han characters.
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // Date cells get a number format with year, month and day parts, so a reader sees the serial
    // as a date cell and not as a bare number.
    lxw_format *day = workbook_add_format(book);
    format_set_num_format(day, "yyyy\"年\"m\"月\"d\"日\"");
    // The header goes in row 0 and the data starts at row 1, so each file row lines up with the
    // 1-based row numbers the checks report.
    for (int c = 0; c < headers.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c].toUtf8().constData(), nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString v = rows[r][c];
            const lxw_row_t row = lxw_row_t(r + 1);
            // A "#" text becomes a numeric cell. For example, "#13800138000" is stored as a
            // double, and the reader must give it back as plain digits.
            if (v.startsWith('#')) {
                worksheet_write_number(sheet, row, lxw_col_t(c), v.mid(1).toDouble(), nullptr);
            } else if (v.startsWith('@')) {
                // The text after "@" must be an ISO day. It is written as a datetime at midnight
                // with the date format.
                const QDate d = QDate::fromString(v.mid(1), Qt::ISODate);
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, lxw_col_t(c), &dt, day);
            } else if (!v.isEmpty()) {
                worksheet_write_string(sheet, row, lxw_col_t(c), v.toUtf8().constData(), nullptr);
            }
        }
    // Nothing reaches the disk until the workbook is closed. The close result is the only check
    // that the file was written.
    QCOMPARE(workbook_close(book), LXW_NO_ERROR);
}

// Builds CSV text: any cell holding a comma or a quote is wrapped in quotes with its inner quotes
// doubled, so 甲"乙 becomes "甲""乙". Lines end in CRLF, the last one too. The result is UTF-8 without
// a byte-order mark, and callers add the mark or re-encode it.
QByteArray csvText(const QStringList &headers, const Rows &rows)
{
    QStringList lines{headers.join(',')};
    for (const auto &r : rows) {
        QStringList cells;
        // Each cell is taken by value so that replace can change the copy and leave the caller's
        // rows as they were.
        for (QString c : r)
            cells << (c.contains(',') || c.contains('"') ? '"' + c.replace("\"", "\"\"") + '"' : c);
        lines << cells.join(',');
    }
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Opening for writing replaces any earlier content at the path.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Looks up the import target whose table name matches. qFatal stops the whole run when no target
// has that name, so the reference returned always points into sheetTargets().
const SheetTarget &targetOf(const QString &table)
{
    for (const auto &t : sheetTargets())
        if (t.table == table)
            return t;
    qFatal("no target");
}

// The sheet checked into a target with the matched headers.
CheckedRows check(const sheets::Sheet &sheet, const QString &table, const QSet<QString> &classes, bool createClasses = false,
                  Mapping *out = nullptr)
{
    // The mapping takes its headers from the texts of the sheet's first row, whatever cells that
    // row holds.
    Mapping m{.target = &targetOf(table), .createClasses = createClasses};
    for (const auto &c : sheet.rows.front().cells)
        m.headers << c.text;
    // matchHeaders gives one entry per header: the field's column name, or an empty string when
    // the header is not read.
    m.columns = matchHeaders(*m.target, m.headers);
    // The mapping is copied out before checking, for callers that need it too.
    if (out)
        *out = m;
    // Classes are looked up by keys of the form in kClass1: the grade and the class joined by a
    // line break.
    return checkRows(sheet, m, classes);
}

sheets::Sheet sheetOf(const QStringList &headers, const Rows &rows)
{
    // Builds an in-memory sheet with the header as row 1 and the rows after it, numbered in order,
    // so the first data row is row 2.
    sheets::Sheet s;
    for (const auto &texts : QList<QStringList>{headers} + rows) {
        sheets::SheetRow row{.number = int(s.rows.size()) + 1};
        for (const auto &t : texts)
            row.cells.push_back(t.isEmpty() ? SheetCell{} : SheetCell{.kind = SheetCell::Kind::Text, .text = t});
        s.rows.push_back(row);
    }
    return s;
}

// The one registered class, as a key in the grade, line break, class form that checkRows looks up.
const QSet<QString> kClass1{"2005级\n计算机1班"};

void addClass(data::Database &db, const QString &grade, const QString &klass)
{
    // Bound parameters carry the grade and the class.
    db.exec("insert into ClassTab (D_Nj, D_Bj) values (?, ?)", {grade, klass});
}

} // namespace

// Each private slot runs as one test. A slot ending in _data supplies the named rows that its test
// slot runs once for.
class SheetImportTest : public QObject {
    Q_OBJECT
private slots:
    // Each format yields the same stored values: numbers as their plain
    // digits, date cells and date texts as yyyy-MM-dd.
    void everyFormatReadsAlike_data()
    {
        QTest::addColumn<QString>("format");
        // By default the writer stores texts as shared strings.
        QTest::newRow("xlsx, shared strings") << "xlsx";
        // Constant-memory mode stores texts inline, so the reader has to handle both string forms.
        QTest::newRow("xlsx, inline strings") << "xlsx-inline";
        QTest::newRow("xls") << "xls";
        QTest::newRow("csv in UTF-8") << "csv-utf8";
        QTest::newRow("csv in GBK") << "csv-gbk";
    }
    void everyFormatReadsAlike()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        // Both CSV cases use this default path. The Han file name also tests non-ASCII paths.
        QString path = dir.filePath("新生.csv");
        // The same people as kAdmissions. Row one uses a numeric student number, a date cell and a
        // numeric phone; row two uses only texts. Both must reach the same stored form.
        const Rows xlsxRows{{"#2005001", "张三", "男", "@2005-09-01", "#13800138000", "2005级", "计算机1班"},
                            {"2005002", "李四", "女", "1987年3月5日", "010-12345678", "2005级", "计算机1班"}};
        if (format.startsWith("xlsx")) {
            path = dir.filePath("新生.xlsx");
            writeXlsx(path, kHeaders, xlsxRows, format == "xlsx-inline");
        } else if (format == "xls") {
            // The checked-in fixture holds the kAdmissions rows.
            path = QFINDTESTDATA("fixtures/admissions.xls");
        } else if (format == "csv-utf8") {
            // A UTF-8 byte-order mark comes first. The first header must still match 学号 for the
            // student number below to come through.
            writeFile(path, "\xEF\xBB\xBF" + csvText(kHeaders, kAdmissions));
        } else {
            // GBK bytes carry no mark, so the reader must tell this encoding from the bytes alone.
            QStringEncoder gbk("GBK");
            writeFile(path, gbk(QString::fromUtf8(csvText(kHeaders, kAdmissions))));
        }
        const sheets::Sheet sheet = sheets::readSheet(path);
        // The header plus two data rows.
        QCOMPARE(sheet.rows.size(), size_t(3));
        // Row numbers are 1-based, as they appear in the file.
        QCOMPARE(sheet.rows[2].number, 3);
        // kClass1 lets both rows pass the class check, so any refusal here would come from the
        // values alone.
        const CheckedRows rows = check(sheet, "DanganTab", kClass1);
        QVERIFY(rows.rejections.empty());
        QCOMPARE(rows.good.size(), size_t(2));
        // 年级, 班级, 学号, 姓名, 性别, 出生年月, ..., 联系电话
        const std::vector<QString> first = rows.good[0];
        QCOMPARE(first[0], QString("2005级"));
        QCOMPARE(first[1], QString("计算机1班"));
        // The numeric cell 2005001 must come back as plain digits, with no decimal part or
        // exponent. The phone 13800138000 below must do the same.
        QCOMPARE(first[2], QString("2005001"));
        QCOMPARE(first[3], QString("张三"));
        QCOMPARE(first[5], QString("2005-09-01"));
        QCOMPARE(first[10], QString("13800138000"));
        // The Chinese date text 1987年3月5日 is stored in yyyy-MM-dd form.
        QCOMPARE(rows.good[1][5], QString("1987-03-05"));
        QCOMPARE(rows.good[1][10], QString("010-12345678"));
    }

    void csvQuotesAndLineBreaks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.csv");
        // Line ends here are LF. The quoted cell holds a comma, doubled quotes and a CRLF, and an
        // empty line follows it.
        writeFile(path, "学号,备注\n1,\"甲,乙\"\"丙\"\"\r\n第二行\"\n\n2,\n");
        const sheets::Sheet sheet = sheets::readSheet(path);
        // Numbering counts records, not physical lines. The CRLF inside quotes does not move it,
        // but the skipped blank line does: header 1, quoted record 2, blank 3, last record 4.
        QCOMPARE(sheet.rows.size(), size_t(3)); // the blank line is no row
        // The line break inside the quotes is kept exactly as CRLF, and each doubled quote reads
        // as one.
        QCOMPARE(sheet.rows[1].cells[1].text, QString("甲,乙\"丙\"\r\n第二行"));
        QCOMPARE(sheet.rows[2].number, 4);
    }

    void headersFindTheirFields_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("headers");
        // The expected field column for each header in order, where an empty entry means the
        // header is not read.
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("captions") << "DanganTab" << QStringList{"学号", "姓名", "出生年月", "联系电话"}
                                  << QStringList{"D_Xh", "D_Name", "D_Birthday", "D_Telphone"};
        QTest::newRow("variants") << "DanganTab" << QStringList{"出生日期", "电话", "家庭住址", "邮编"}
                                  << QStringList{"D_Birthday", "D_Telphone", "D_Addr", "D_Yzbm"};
        // Spaces inside the header, a trailing asterisk, a full-width colon and a bracketed remark
        // in either kind of parentheses are all ignored.
        QTest::newRow("blanks, colons, marks, remarks")
            << "DanganTab" << QStringList{" 姓 名 ", "学号*", "性别：", "联系电话（手机）", "出生日期(yyyy-mm-dd)"}
            << QStringList{"D_Name", "D_Xh", "D_Sex", "D_Telphone", "D_Birthday"};
        // A header that is already a field's column name matches it, regardless of letter case.
        QTest::newRow("column names of an export") << "DanganTab" << QStringList{"D_Xh", "d_name"}
                                                   << QStringList{"D_Xh", "D_Name"};
        // An unknown header, the second copy of a header and an empty header are all left unread.
        QTest::newRow("unknown and repeated headers are not read")
            << "DanganTab" << QStringList{"爱好", "学号", "学号", ""} << QStringList{"", "D_Xh", "", ""};
        // Both headers name D_Telphone. The leftmost keeps the field and the other is dropped.
        QTest::newRow("one field, first column wins") << "DanganTab" << QStringList{"电话", "联系电话"}
                                                      << QStringList{"D_Telphone", ""};
        QTest::newRow("grade sheet") << "CJTab" << QStringList{"学号", "课程", "成绩", "学期"}
                                     << QStringList{"C_Xh", "C_Kcmc", "C_Fs", "C_Xq"};
        QTest::newRow("class register") << "ClassTab" << QStringList{"年级", "班级名称", "班主任"}
                                        << QStringList{"D_Nj", "D_Bj", "D_Bzr"};
        QTest::newRow("course settings") << "BaseKCTab" << QStringList{"课程名称", "教师", "学时"}
                                         << QStringList{"B_Kcmc", "B_Techer", "B_Ks"};
    }
    void headersFindTheirFields()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, columns);
        // The whole list is compared, so order and the empty entries both count.
        QCOMPARE(matchHeaders(targetOf(table), headers), columns);
    }

    void dateForms_data()
    {
        // The cell kind is carried as an int and cast back in dateForms.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("day"); // empty: no date
        const int text = int(SheetCell::Kind::Text), number = int(SheetCell::Kind::Number), date = int(SheetCell::Kind::Date);
        QTest::newRow("iso") << text << "2005-09-01" << 0.0 << "2005-09-01";
        QTest::newRow("short") << text << "2005-9-1" << 0.0 << "2005-09-01";
        QTest::newRow("slashes") << text << "2005/09/01" << 0.0 << "2005-09-01";
        QTest::newRow("dots") << text << "2005.9.1" << 0.0 << "2005-09-01";
        QTest::newRow("chinese") << text << "2005年9月1日" << 0.0 << "2005-09-01";
        QTest::newRow("with a time") << text << "2005-9-1 08:30:00" << 0.0 << "2005-09-01";
        QTest::newRow("digits") << text << "20050901" << 0.0 << "2005-09-01";
        QTest::newRow("year and month") << text << "2005-09" << 0.0 << "2005-09-01";
        QTest::newRow("chinese year and month") << text << "2005年9月" << 0.0 << "2005-09-01";
        // A digit text is read like the same number. Here 38596 must give 2005-09-01, while an
        // eight-digit text like 20050901 is read as yyyyMMdd.
        QTest::newRow("serial as text") << text << "38596" << 0.0 << "2005-09-01";
        QTest::newRow("serial") << number << "" << 38596.0 << "2005-09-01";
        // A fractional part, which is the time of day, is dropped.
        QTest::newRow("serial with a time") << number << "" << 38596.75 << "2005-09-01";
        QTest::newRow("digits as a number") << number << "" << 20050901.0 << "2005-09-01";
        // Serials 59 and 61 must give consecutive days, so serial 60 has no day of its own and
        // later serials count one less.
        QTest::newRow("serial before the phantom day") << number << "" << 59.0 << "1900-02-28";
        QTest::newRow("serial after the phantom day") << number << "" << 61.0 << "1900-03-01";
        QTest::newRow("date cell") << date << "2005-09-01" << 0.0 << "2005-09-01";
        // Each refused form gives an invalid QDate, whose ISO text is empty and so matches the
        // empty day.
        QTest::newRow("no such day") << text << "2005-02-30" << 0.0 << "";
        QTest::newRow("month 13") << text << "2005-13-01" << 0.0 << "";
        QTest::newRow("words") << text << "明年九月" << 0.0 << "";
        // A two-digit year is refused, not widened to four digits.
        QTest::newRow("two-digit year") << text << "05-9-1" << 0.0 << "";
        QTest::newRow("serial zero") << number << "" << 0.0 << "";
    }
    void dateForms()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(QString, day);
        // A Number cell gets its text from numberText, as a reader would fill it, so dateOf sees
        // both fields as a file would give them.
        const SheetCell cell{.kind = SheetCell::Kind(kind), .number = number,
                             .text = kind == int(SheetCell::Kind::Number) ? sheets::numberText(number) : text};
        QCOMPARE(dateOf(cell).toString(Qt::ISODate), day);
    }

    // One field of a row against the entry screens' rules: the value stored,
    // or a fragment of the reason the row is refused.
    void rowRules_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");
        const QString d = "DanganTab";
        // The limit is eight characters, counted as characters and not as bytes.
        QTest::newRow("name of eight Han characters") << d << "姓名" << "欧阳一二三四五六" << "欧阳一二三四五六" << "";
        QTest::newRow("name of nine") << d << "姓名" << "欧阳一二三四五六七" << "" << "最多 8 个字符";
        // 𠀀 lies outside the Basic Multilingual Plane, so it is two UTF-16 units. It must still
        // count as one character.
        QTest::newRow("a rare character counts once") << d << "姓名" << "张𠀀" << "张𠀀" << "";
        // The leading ideographic space counts as a blank and is trimmed, like the ASCII space at
        // the end.
        QTest::newRow("blanks around are dropped") << d << "姓名" << "\u3000张三 " << "张三" << "";
        QTest::newRow("a line break inside") << d << "家庭地址" << "北京\n海淀" << "" << "控制字符";
        QTest::newRow("sex from the list") << d << "性别" << "女" << "女" << "";
        QTest::newRow("sex outside the list") << d << "性别" << "M" << "" << "只能是“男”或“女”";
        // An empty sex is accepted; only non-empty values are held to the list.
        QTest::newRow("empty sex") << d << "性别" << "" << "" << "";
        QTest::newRow("bad date") << d << "出生年月" << "九月" << "" << "不是有效的日期";
        QTest::newRow("empty student number") << d << "学号" << "" << "" << "不能为空";
        // The score is trimmed before its integer check.
        QTest::newRow("score") << "CJTab" << "分数" << " 85 " << "85" << "";
        QTest::newRow("score with a fraction") << "CJTab" << "分数" << "85.5" << "" << "不小于 0 的整数";
        QTest::newRow("negative score") << "CJTab" << "分数" << "-1" << "" << "不小于 0 的整数";
    }
    void rowRules()
    {
        QFETCH(QString, table);
        QFETCH(QString, header);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        // A complete row of the set, with the field under test replaced.
        QMap<QString, QString> row{{"学号", "2005001"}, {"姓名", "张三"}, {"年级", "2005级"}, {"班级", "计算机1班"},
                                   {"学期", "2005年-2006年上学期"}, {"课程名称", "数学"}, {"分数", "90"}};
        // QMap keeps its keys sorted, and keys() and values() come out in the same order, so the
        // header row and the data row line up.
        row[header] = value;
        // The single data row becomes sheet row 2.
        const sheets::Sheet sheet = sheetOf(row.keys(), {row.values()});
        const CheckedRows rows = check(sheet, table, kClass1);
        // The header is mapped to its column name, then to that field's index within the target,
        // which is the index into a good row.
        const int field = targetOf(table).fieldIndex(matchHeaders(targetOf(table), {header}).value(0));
        if (refusal.isEmpty()) {
            // On failure, the first refusal's reason is shown.
            QVERIFY2(rows.rejections.empty(), qPrintable(rows.rejections.empty() ? "" : rows.rejections[0].reason));
            QCOMPARE(rows.good[0][size_t(field)], stored);
        } else {
            QCOMPARE(rows.rejections.size(), size_t(1));
            // Row 2 is the first data row after the header.
            QCOMPARE(rows.rejections[0].row, 2);
            // The column is reported as the header text found in the file.
            QCOMPARE(rows.rejections[0].column, header);
            QVERIFY2(rows.rejections[0].reason.contains(refusal), qPrintable(rows.rejections[0].reason));
            QVERIFY(rows.good.empty());
        }
    }

    // A class the register lacks refuses the row, unless it may be added:
    // then it is added once with the rows.
    void gradeAndClassMustExistOrBeAdded()
    {
        testing::ProgramDir dir;
        addClass(dir.db(), "2005级", "计算机1班");
        const sheets::Sheet sheet = sheetOf({"学号", "姓名", "年级", "班级"}, {{"1", "甲", "2005级", "计算机1班"},
                                                                             {"2", "乙", "2005级", "计算机9班"},
                                                                             {"3", "丙", "2005级", "计算机9班"}});
        // The known classes are read from the store, not taken from kClass1.
        const QSet<QString> known = registeredClasses(dir.db());
        const CheckedRows refused = check(sheet, "DanganTab", known);
        // rejectedRows counts rows, not faults. Both rows naming 计算机9班 are refused.
        QCOMPARE(refused.rejectedRows, 2);
        QVERIFY(refused.rejections[0].reason.contains("计算机9班"));

        const CheckedRows added = check(sheet, "DanganTab", known, true);
        QCOMPARE(added.good.size(), size_t(3));
        // Two rows name the missing class, but it is listed once.
        QCOMPARE(added.newClasses, (std::vector<QStringList>{{"2005级", "计算机9班"}}));
        // The rows and the new classes are written together.
        const WriteResult result = writeRows(dir.db(), targetOf("DanganTab"), added);
        QCOMPARE(result.added, 3);
        QCOMPARE(result.classesAdded, 1);
        QCOMPARE(dir.db().count("ClassTab", "D_Nj=? and D_Bj=?", {"2005级", "计算机9班"}), 1);
    }

    // Every fault of every row is listed with its row and column, and the
    // saved sheet holds each rejected row once with the cells as read.
    void rejectedRowsAreListedAndSaved()
    {
        // Row 2 is valid, row 3 has two faults and row 4 lacks its student number. The empty birth
        // date on row 4 is not a fault.
        const sheets::Sheet sheet = sheetOf(kHeaders, {{"2005001", "张三", "男", "2005-09-01", "", "2005级", "计算机1班"},
                                                       {"2005002", "李四", "M", "九月", "", "2005级", "计算机1班"},
                                                       {"", "王五", "女", "", "", "2005级", "计算机1班"}});
        const CheckedRows rows = check(sheet, "DanganTab", kClass1);
        QCOMPARE(rows.rejectedRows, 2);
        QCOMPARE(rows.good.size(), size_t(1));
        // goodRows holds the sheet row numbers of the good rows.
        QCOMPARE(rows.goodRows, std::vector<int>{2});
        QStringList listed;
        for (const auto &r : rows.rejections)
            listed << QString("%1 %2").arg(r.row).arg(r.column);
        // Faults are listed by row and then by column, one entry per fault.
        QCOMPARE(listed, (QStringList{"3 性别", "3 出生日期", "4 学号"}));

        QTemporaryDir dir;
        const QString path = dir.filePath("不合格.xlsx");
        saveRejected(path, sheet, rows.rejections);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // Only the owner may read and write the saved file.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        testing::XlsxSheet saved;
        QString error;
        QVERIFY2(testing::readXlsx(path, &saved, &error), qPrintable(error));
        // Three columns for row number, faulty columns and reason come first, followed by the
        // original headers.
        QCOMPARE(saved.row(1).mid(0, 5), (QStringList{"行号", "不合格的列", "原因", "学号", "姓名"}));
        // The header plus two rejected rows. Row 3 appears once despite its two faults.
        QCOMPARE(saved.lastRow(), 3);
        QCOMPARE(saved.text("A2"), QString("3"));
        // The faulty columns of one row are joined with 、.
        QCOMPARE(saved.text("B2"), QString("性别、出生日期"));
        QVERIFY(saved.text("C2").contains("只能是“男”或“女”"));
        // Column E is the second original column, 姓名, which holds the cell as read.
        QCOMPARE(saved.text("E2"), QString("李四"));
        QCOMPARE(saved.text("A3"), QString("4"));
    }

    // Rows whose key the school holds, and repeats within the sheet, are
    // skipped and counted; a second run adds nothing.
    void rowsAlreadyPresentAreSkipped()
    {
        testing::ProgramDir dir;
        dir.db().exec("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Telphone) values (?, ?, ?, ?, ?)",
                      {"2005级", "计算机1班", "2005001", "张三", "999"});
        // The first row matches the stored student on everything but the phone. The name with an
        // apostrophe goes in twice.
        const sheets::Sheet sheet = sheetOf({"学号", "姓名", "年级", "班级", "电话"},
                                            {{"2005001", "张三", "2005级", "计算机1班", "111"}, // the phone is no key
                                             {"2005002", "O'Neil", "2005级", "计算机1班", ""},
                                             {"2005002", "O'Neil", "2005级", "计算机1班", ""}});
        const CheckedRows rows = check(sheet, "DanganTab", kClass1);
        // 2005001 is already present and the repeat of 2005002 is a duplicate, so one row is added
        // and two are skipped.
        WriteResult first = writeRows(dir.db(), targetOf("DanganTab"), rows);
        QCOMPARE(first.added, 1);
        QCOMPARE(first.skipped, 2);
        // On the second run, every row finds its key already stored.
        WriteResult second = writeRows(dir.db(), targetOf("DanganTab"), rows);
        QCOMPARE(second.added, 0);
        QCOMPARE(second.skipped, 3);
        QCOMPARE(dir.db().count("DanganTab"), 2);
        // The sheet has no birth date column, so that field is stored as null.
        QCOMPARE(dir.db().count("DanganTab", "D_Name=? and D_Birthday is null", {"O'Neil"}), 1);
    }

    // A row the store refuses at the end undoes the whole run, the classes
    // added for it included.
    void aFailedRunWritesNothing()
    {
        testing::ProgramDir dir;
        auto &db = dir.db();
        // Each store gets its own trigger syntax: plpgsql on the server, SQLite otherwise. Both
        // abort an insert whose name is 坏.
        if (testing::onServer()) {
            db.exec("create function refuse_bad() returns trigger as $$ begin if new.\"D_Name\" = '坏' then "
                    "raise exception 'refused'; end if; return new; end $$ language plpgsql");
            db.exec("create trigger refuse_bad before insert on \"DanganTab\" for each row execute function refuse_bad()");
        } else {
            db.exec("create trigger refuse_bad before insert on DanganTab when new.D_Name = '坏' "
                    "begin select raise(abort, 'refused'); end");
        }
        // Fifty good rows come first and the refused one last, so the failure arrives after many
        // inserts.
        Rows many;
        for (int i = 0; i < 50; ++i)
            many << QStringList{QString::number(2005100 + i), "好", "2006级", "新1班"};
        many << QStringList{"2005999", "坏", "2006级", "新1班"};
        // With an empty class set and classes allowed, 2006级 新1班 must be created as part of this
        // run.
        const CheckedRows rows = check(sheetOf({"学号", "姓名", "年级", "班级"}, many), "DanganTab", {}, true);
        // All 51 rows pass the checks, so the only refusal comes from the store.
        QCOMPARE(rows.good.size(), size_t(51));
        QVERIFY_THROWS_EXCEPTION(data::DbError, writeRows(db, targetOf("DanganTab"), rows));
        // Both counts being zero show the rows and the created class were rolled back together.
        QCOMPARE(db.count("DanganTab"), 0);
        QCOMPARE(db.count("ClassTab"), 0);
    }

    // The window: mapping matched and changeable, the preview as stored, the
    // import with its counts.
    void windowMapsPreviewsAndImports()
    {
        testing::ProgramDir dir;
        addClass(dir.db(), "2005级", "计算机1班");
        const QString path = dir.path() + "新生.xlsx";
        // The extra 爱好 column has no field and must be mapped to nothing.
        writeXlsx(path, kHeaders + QStringList{"爱好"},
                  {{"#2005001", "张三", "男", "@2005-09-01", "#13800138000", "2005级", "计算机1班", "篮球"},
                   {"2005002", "李四", "X", "1987年3月5日", "010-1", "2005级", "计算机1班", ""},
                   {"2005003", "王五", "女", "38596", "", "2005级", "计算机1班", ""}});
        testing::MessageRecorder messages;
        // The window is given a callable that opens another connection to the test database.
        importer::SheetImportFrm w(path, [&] { return dir.openAnother(); });
        QVERIFY(w.load());
        QCOMPARE(child<QComboBox>(&w, "ComboBox1")->currentText(), QString("学生档案"));
        // The boxes are numbered by file column from 1. The fourth header, 出生日期, shows the field
        // caption 出生年月, and the eighth, 爱好, shows that it is not imported.
        QCOMPARE(child<QComboBox>(&w, "MapBox4")->currentText(), QString("出生年月"));
        QCOMPARE(child<QComboBox>(&w, "MapBox8")->currentText(), QString("（不导入）"));
        QCOMPARE(child<QLabel>(&w, "Label3")->buddy(), child<QWidget>(&w, "StringGrid1"));
        auto *preview = child<QTableWidget>(&w, "StringGrid2");
        // Preview columns follow the target's field order, so 5 is the birth date and 10 is the
        // phone.
        QCOMPARE(preview->item(0, 5)->text(), QString("2005-09-01"));
        QCOMPARE(preview->item(2, 5)->text(), QString("2005-09-01"));
        QCOMPARE(preview->item(0, 10)->text(), QString("13800138000"));
        // The refused value carries its reason as a tooltip.
        QVERIFY(!preview->item(1, 4)->toolTip().isEmpty()); // sex "X", marked
        // The rejected list holds one entry, sheet row 3.
        QCOMPARE(child<QTableWidget>(&w, "StringGrid3")->rowCount(), 1);
        QCOMPARE(child<QTableWidget>(&w, "StringGrid3")->item(0, 0)->text(), QString("3"));

        // The phone column is not to be read after all.
        auto *phone = child<QComboBox>(&w, "MapBox5");
        // setCurrentIndex does not emit activated, which Qt emits only on user choice, so the
        // signal is raised by hand to run the window's handler.
        phone->setCurrentIndex(0);
        emit phone->activated(0);
        QCOMPARE(preview->item(0, 10)->text(), QString());

        // MessageRecorder answers the window's question in advance.
        messages.answers << true; // import the good rows, leave the bad one
        child<QPushButton>(&w, "Button2")->click();
        QCOMPARE(dir.db().count("DanganTab"), 2);
        // With the phone column no longer read, the stored phone is empty.
        QCOMPARE(dir.db().count("DanganTab", "D_Xh=? and D_Telphone=?", {"2005001", ""}), 1);
        QVERIFY(messages.lastText().contains("数据导入成功！"));
        QVERIFY(messages.lastText().contains("2 行"));

        // With a bad row and the answer no, nothing is written, and the label says so.
        messages.answers << false; // with a bad row, nothing at all
        child<QPushButton>(&w, "Button2")->click();
        QVERIFY(child<QLabel>(&w, "Label6")->text().contains("没有导入任何行"));
        QCOMPARE(dir.db().count("DanganTab"), 2);
    }

    // "取消" during the write leaves the school as it was.
    void cancelLeavesTheSchoolUnchanged()
    {
        testing::ProgramDir dir;
        Rows many;
        // 3000 rows, all in the unregistered class 2007级 一班.
        for (int i = 0; i < 3000; ++i)
            many << QStringList{QString::number(3000000 + i), "学生", "2007级", "一班"};
        const QString path = dir.path() + "many.csv";
        writeFile(path, csvText({"学号", "姓名", "年级", "班级"}, many));
        testing::MessageRecorder messages;
        importer::SheetImportFrm w(path, [&] { return dir.openAnother(); });
        QVERIFY(w.load());
        child<QCheckBox>(&w, "CheckBox1")->setChecked(true);
        QVERIFY(child<QPushButton>(&w, "Button2")->isEnabled());
        QVERIFY(!child<QPushButton>(&w, "Button3")->isEnabled());
        // Queued ahead of the click, this fires only once the event loop runs during the write, so
        // the cancel arrives mid-write.
        QTimer::singleShot(0, &w, [&] { child<QPushButton>(&w, "Button3")->click(); });
        child<QPushButton>(&w, "Button2")->click();
        QCOMPARE(messages.lastText(), QString("导入已取消，学校的数据没有任何改动。"));
        QCOMPARE(dir.db().count("DanganTab"), 0);
        // An empty ClassTab shows that no class was left behind either.
        QCOMPARE(dir.db().count("ClassTab"), 0);
        // After the cancel, the import button is usable again.
        QVERIFY(child<QPushButton>(&w, "Button2")->isEnabled());
    }

    // A file that is no spreadsheet, or a damaged one, is told in Chinese
    // and nothing is written.
    void unreadableFilesAreTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        QTest::newRow("text named .xlsx") << "a.xlsx" << QByteArray("学号,姓名\n") << "不是有效的 xlsx";
        // "half" and "zip" are markers: the test writes a real .xlsx and then cuts it or alters
        // it.
        QTest::newRow("cut-off .xlsx") << "cut.xlsx" << QByteArray("half") << "不是有效的 xlsx";
        QTest::newRow("zip without a workbook") << "b.xlsx" << QByteArray("zip") << "不是有效的 xlsx";
        // Eight header bytes plus "garbage", 15 in all. With this header the file is told as a
        // damaged .xls rather than as an unknown kind.
        QTest::newRow("damaged .xls") << "c.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage", 15) << "不是有效的 xls";
        // The explicit length keeps the NUL byte and the "b" after it.
        QTest::newRow("binary named .csv") << "d.csv" << QByteArray("a\0b", 3) << "二进制";
        QTest::newRow("another kind of file") << "e.pdf" << QByteArray("%PDF-1.4") << "只接受";
        // Empty bytes mean no file is written at all.
        QTest::newRow("missing file") << "none.xlsx" << QByteArray() << "找不到";
        QTest::newRow("headers only") << "f.csv" << QByteArray("学号,姓名\n") << "没有数据";
    }
    void unreadableFilesAreTold()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        testing::ProgramDir dir;
        const QString path = dir.path() + name;
        if (bytes == "half" || bytes == "zip") {
            writeXlsx(path, kHeaders, kAdmissions);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray whole = f.readAll();
            if (bytes == "zip") // the workbook part renamed away
                whole.replace("xl/workbook.xml", "xl/workbook.xmX");
            else
                whole.truncate(whole.size() / 2);
            // The file is emptied, then rewritten with the changed bytes.
            f.resize(0);
            f.write(whole);
        } else if (!bytes.isEmpty()) {
            writeFile(path, bytes);
        }
        testing::MessageRecorder messages;
        importer::SheetImportFrm w(path, [&] { return dir.openAnother(); });
        QVERIFY(!w.load());
        // Exactly one message, an error, is told.
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QVERIFY2(messages.lastText().contains(told), qPrintable(messages.lastText()));
        QCOMPARE(dir.db().count("DanganTab"), 0);
    }

    // The import window hands a spreadsheet to the spreadsheet window.
    void importerOpensSpreadsheets()
    {
        testing::ProgramDir dir;
        const QString path = dir.path() + "新生.csv";
        writeFile(path, csvText(kHeaders, kAdmissions));
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        // The open-file dialog is answered with the CSV path.
        desktop.openAnswers << path;
        importer::ImportFrm w;
        child<QPushButton>(&w, "Button1")->click();
        QVERIFY(desktop.lastFilter.contains("*.xlsx *.xls *.csv"));
        bool opened = false;
        // This runs once an event loop spins while Button2's click is under way. It records
        // whether the spreadsheet window, a child of w, is showing, then rejects it so the click
        // returns.
        QTimer::singleShot(0, &w, [&] {
            auto *sheet = w.findChild<importer::SheetImportFrm *>();
            opened = sheet && sheet->isVisible();
            if (sheet)
                sheet->reject();
        });
        child<QPushButton>(&w, "Button2")->click();
        QVERIFY(opened);
        // Only opening was tested, and nothing was written.
        QCOMPARE(dir.db().count("DanganTab"), 0);
    }
};

// Creates the application and runs every slot. The .moc include is needed because the Q_OBJECT
// class lives in this .cpp file.
QTEST_MAIN(SheetImportTest)
#include "test_sheet_import.moc"
