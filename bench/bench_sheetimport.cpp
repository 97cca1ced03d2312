// New students from an admissions .xlsx of N rows (argv[1], default 100,000;
// argv[2], when given, keeps a copy of the sheet there)
// against the bare calls underneath: the bare run opens the zip with libzip,
// reads the shared strings and the sheet with QXmlStreamReader and inserts
// every row's texts with one prepared statement in one transaction; the
// import reads the same file through the sheet reader, matches the headers,
// checks every row and writes it with the duplicate check, into a school
// that already holds 1,000 of the students. Each runs in a fresh school;
// the best of three runs counts. Ends with
//   ratio sheet-import VALUE
// (import time divided by the bare run's; lower is better).
#include "data/database.h"
#include "data/file/filestore.h"
#include "data/schema.h"
#include "tools/sheetimport/rowchecks.h"
#include "tools/sheetimport/sheetwrite.h"
#include "tools/sheets/sheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <functional>

#include <sqlite3.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// Sheet column order. The bare run writes cell j of a row into column j of kColumns, so these 13
// headers and the 13 column names must stay paired position by position.
const QStringList kHeaders{"学号", "姓名", "性别", "出生日期", "民族", "籍贯", "家庭住址", "邮编", "联系电话", "年级", "班级",
                           "入学时间", "备注"};
const char *const kColumns = "D_Xh,D_Name,D_Sex,D_Birthday,D_Mz,D_Jg,D_Addr,D_Yzbm,D_Telphone,D_Nj,D_Class,D_Rsdate,D_Bz";

// The sheet writer and newSchool share these two helpers, so every grade and class a sheet row
// carries is also one of ClassTab's rows. For example, i = 45 gives "2004级" and "计算机5班".
QString gradeOf(int i) { return QString("%1级").arg(2003 + i % 4); }
QString classOf(int i) { return QString("计算机%1班").arg(i % 20); }

// The admissions sheet as an office would send it: numbers for the student
// and phone numbers, date cells for the dates, texts for the rest.
void writeAdmissions(const QString &path, int rows)
{
    // Nothing is written to disk until workbook_close below, which is where a failure is checked.
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *day = workbook_add_format(book);
    format_set_num_format(day, "yyyy-mm-dd");
    for (int c = 0; c < kHeaders.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), kHeaders[c].toUtf8().constData(), nullptr);
    // Every row shares these two dates. The yyyy-mm-dd format is what makes them date cells rather
    // than plain numbers.
    lxw_datetime born{1987, 5, 1, 0, 0, 0}, entered{2005, 9, 1, 0, 0, 0};
    for (int i = 0; i < rows; ++i) {
        const lxw_row_t r = lxw_row_t(i + 1);
        const auto text = [&](int c, const QString &t) { worksheet_write_string(sheet, r, lxw_col_t(c), t.toUtf8().constData(), nullptr); };
        // The student number is stored as a number: 20030000 + i. These are the same numbers
        // newSchool gives its present students as text, so the first `present` sheet rows repeat
        // students already in the school. Column 12 (备注) is never written, so that cell is empty
        // in every data row.
        worksheet_write_number(sheet, r, 0, 20030000 + i, nullptr);
        text(1, QString("学生%1").arg(i));
        text(2, i % 2 ? "男" : "女");
        worksheet_write_datetime(sheet, r, 3, &born, day);
        text(4, "汉族");
        text(5, "河北省");
        text(6, QString("某市某区某街%1号").arg(i % 500));
        text(7, QString::number(100000 + i % 900));
        // 13800000000 + i is well within the range a double holds exactly.
        worksheet_write_number(sheet, r, 8, double(13800000000LL + i), nullptr);
        text(9, gradeOf(i));
        text(10, classOf(i));
        worksheet_write_datetime(sheet, r, 11, &entered, day);
    }
    // On any write error the process exits, so no timing runs over a missing or partial sheet.
    if (workbook_close(book) != LXW_NO_ERROR) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Removes any earlier file first, so each of the three timed runs starts from a fresh school.
std::unique_ptr<data::Database> newSchool(const QString &path, int present)
{
    QFile::remove(path);
    auto db = data::Database::create(path);
    data::schema::createTables(*db, data::schema::transferableTables() + QStringList{"ClassTab"});
    data::Transaction tx(*db);
    // Inserts 80 pairs for i = 0..79. Since lcm(4, 20) = 20, this covers all 20 grade and class
    // pairs any sheet row can produce, each four times.
    for (int i = 0; i < 80; ++i)
        db->exec("insert into ClassTab (D_Nj, D_Bj) values (?, ?)", {gradeOf(i), classOf(i)});
    // Present students have no birthday, phone or entry date.
    for (int i = 0; i < present; ++i)
        db->exec("insert into DanganTab (D_Xh, D_Name, D_Sex, D_Mz, D_Jg, D_Addr, D_Yzbm, D_Nj, D_Class, D_Bz) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::number(20030000 + i), QString("学生%1").arg(i), i % 2 ? "男" : "女", "汉族", "河北省",
                  QString("某市某区某街%1号").arg(i % 500), QString::number(100000 + i % 900), gradeOf(i), classOf(i), ""});
    tx.commit();
    return db;
}

// Reads a whole zip entry into memory in 64 KiB chunks. A missing entry gives an empty array, and
// a negative read ends the loop with whatever was read so far.
QByteArray entry(zip_t *zip, const char *name)
{
    QByteArray bytes;
    zip_file_t *f = zip_fopen(zip, name, 0);
    if (!f)
        return bytes;
    char buffer[1 << 16];
    for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    zip_fclose(f);
    return bytes;
}

// The yardstick: zip, XML and one prepared insert, nothing else.
qint64 runBare(const QString &sheetPath, data::Database &db)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(sheetPath).constData(), ZIP_RDONLY, &error);
    std::vector<QByteArray> strings;
    {
        // Each string in the sheet is a plain <t>, so a string's position in the vector equals its
        // index in cells marked t="s".
        QXmlStreamReader xml(entry(zip, "xl/sharedStrings.xml"));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
                strings.push_back(xml.readElementText().toUtf8());
    }
    // The sheet part is copied out in full before the archive is closed. zip_discard closes it
    // without writing anything back.
    const QByteArray part = entry(zip, "xl/worksheets/sheet1.xml");
    zip_discard(zip);

    data::Transaction tx(db);
    sqlite3 *handle = data::asFile(db)->handle();
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(handle, QString("insert into DanganTab (%1) values (?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(kColumns).toUtf8().constData(),
                       -1, &insert, nullptr);
    QXmlStreamReader xml(part);
    std::vector<QByteArray> row(13);
    int column = 0;
    bool shared = false;
    qint64 rows = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("c")) {
                // Only t="s" cells hold a shared-string index. Other cells hold their value
                // directly; for the date cells that value is the stored serial number.
                shared = xml.attributes().value(QLatin1String("t")) == QLatin1String("s");
            } else if (xml.name() == QLatin1String("v")) {
                const QString v = xml.readElementText();
                if (column < 13)
                    row[size_t(column)] = shared ? strings[size_t(v.toInt())] : v.toUtf8();
                // Columns are counted by the order of <v> elements, not by the cell reference.
                // This works because columns 0..11 have a value in every row and the missing 备注
                // comes last. An empty cell in the middle would shift the later values left.
                ++column;
            } else if (xml.name() == QLatin1String("row")) {
                // A new row resets the counter and clears the buffers, so a short row leaves no
                // text from the row before it.
                column = 0;
                for (auto &cell : row)
                    cell.clear();
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row") && rows++ > 0) {
            for (int c = 0; c < 13; ++c)
                sqlite3_bind_text(insert, c + 1, row[size_t(c)].constData(), int(row[size_t(c)].size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    tx.commit();
    // Drops the header row, so 4 becomes 3 in the example above.
    return rows - 1;
}

qint64 runImport(const QString &sheetPath, data::Database &db)
{
    // The whole sheet is read into memory. Its first row supplies the headers to match.
    const sheets::Sheet sheet = sheets::readSheet(sheetPath);
    sheetimport::Mapping mapping{.target = &sheetimport::sheetTargets().front()};
    for (const auto &c : sheet.rows.front().cells)
        mapping.headers << c.text;
    mapping.columns = sheetimport::matchHeaders(*mapping.target, mapping.headers);
    // Rows are checked against the classes registered in the school. Any refusal ends the
    // benchmark with the first refusal's reason.
    const sheetimport::CheckedRows checked = sheetimport::checkRows(sheet, mapping, sheetimport::registeredClasses(db));
    if (checked.rejectedRows != 0) {
        std::fprintf(stderr, "%d rows refused: %s\n", checked.rejectedRows, qPrintable(checked.rejections[0].reason));
        std::exit(1);
    }
    const sheetimport::WriteResult r = sheetimport::writeRows(db, *mapping.target, checked);
    // The duplicate check's skips count as handled. So bestOf expects added plus skipped to equal
    // every data row.
    return r.added + r.skipped;
}

// The school is laid down before the clock starts.
double bestOf(const std::function<std::unique_ptr<data::Database>()> &school,
              const std::function<qint64(data::Database &)> &run, qint64 expected, const char *what)
{
    // Starts above any real time, so the first run always sets it.
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        // Building the school is not timed. The database is closed at the end of each iteration,
        // before the next school replaces its file.
        const auto db = school();
        QElapsedTimer t;
        t.start();
        const qint64 rows = run(*db);
        best = std::min(best, t.nsecsElapsed() / 1e9);
        // The time is already counted at this point, but a wrong row count stops the whole run.
        if (rows != expected) {
            std::fprintf(stderr, "%s handled %lld rows, not %lld\n", what, static_cast<long long>(rows), static_cast<long long>(expected));
            std::exit(1);
        }
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString sheet = dir.filePath("admissions.xlsx");
    writeAdmissions(sheet, count);
    std::printf("admissions sheet: %d rows, %.1f MB\n", count, QFile(sheet).size() / 1e6);
    if (argc > 2)
        QFile::copy(sheet, QString::fromLocal8Bit(argv[2]));
    try {
        const double bare = bestOf([&] { return newSchool(dir.filePath("bare.mdb"), 0); },
                                   [&](data::Database &db) { return runBare(sheet, db); }, count, "bare");
        // The import's school already holds min(count, 1000) students. With fewer than 1,000 rows,
        // every sheet row is already present.
        const double import = bestOf([&] { return newSchool(dir.filePath("import.mdb"), std::min(count, 1000)); },
                                     [&](data::Database &db) { return runImport(sheet, db); }, count, "import");
        std::printf("bare zip + XML + insert: %.3f s\n", bare);
        std::printf("spreadsheet import:      %.3f s\n", import);
        std::printf("ratio sheet-import %.2f\n", import / bare);
    } catch (const data::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullText()));
        return 1;
    }
    return 0;
}
