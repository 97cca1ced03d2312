// Moving record sets between database files: duplicate keys, all-or-nothing
// runs and the export destination checks.
#include "data/database.h"
#include "data/paths.h"
#include "data/schema.h"
#include "data/setup.h"
#include "data/transfer.h"
#include "tests/support/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

using data::Database;
using data::DbError;
using data::TransferError;
namespace transfer = data::transfer;

namespace {

// One entry per transfer set, numbered from 1; the tests below use 3 for CJTab and 8 for
// XueFeiTab.
const QList<int> kAllSets{1, 2, 3, 4, 5, 6, 7, 8, 9};

void insertRow(Database &db, const QString &table, const QVariantMap &row)
{
    // One placeholder per column, so every value is bound and quotes in the data need no escaping.
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    // A QVariantMap gives its keys and values in the same key order, so each column lines up with
    // its value.
    db.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            row.values());
}

// A database file with the nine record tables, as the template has them.
std::unique_ptr<Database> recordFile(const QString &path)
{
    data::createTemplateDatabase(path, true);
    return Database::open(path);
}

// Returns an empty array for a file that cannot be opened; otherwise the SHA-256 of all its bytes,
// used to show that a file was not touched.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A student, a grade and a payment row for the same person, used as bases that with() varies one
// column at a time.
const QVariantMap kStudent{{"D_Nj", "2005级"},          {"D_Class", "计算机1班"}, {"D_Xh", "2005001"},
                           {"D_Name", "张三"},          {"D_Sex", "男"},         {"D_Mz", "汉族"},
                           {"D_Birthday", "1987-05-01"}, {"D_Telphone", "1234567"}, {"D_Rsdate", "2005-09-01"},
                           {"D_Bz", "班长"}};
const QVariantMap kGrade{{"C_Nj", "2005级"}, {"C_Class", "计算机1班"}, {"C_Name", "张三"}, {"C_Xh", "2005001"},
                         {"C_Xq", "2005年-2006年上学期"}, {"C_Kcmc", "高等数学"}, {"C_Fs", "85"}};
const QVariantMap kPayment{{"J_Nj", "2005级"},  {"J_Class", "计算机1班"}, {"J_Name", "张三"}, {"J_Xh", "2005001"},
                           {"J_Xq", "2005年-2006年上学期"}, {"J_Bcjf", "3000"}, {"J_Bcqf", "500"}, {"J_Ljqf", "500"},
                           {"J_Czy", "admin"},  {"J_Datetime", "2005-09-03"}};

// The map is taken by value, so the constants stay unchanged and calls can be nested to change two
// columns.
QVariantMap with(QVariantMap row, const QString &column, const QVariant &value)
{
    row[column] = value;
    return row;
}

// A little of every set, with a single quote in key values.
void fillSchool(Database &db)
{
    insertRow(db, "DanganTab", kStudent);
    // A second student with a new number and a quoted name, so DanganTab holds two distinct rows.
    insertRow(db, "DanganTab", with(with(kStudent, "D_Xh", "2005002"), "D_Name", "O'Neil"));
    insertRow(db, "JFTab", kPayment);
    insertRow(db, "CJTab", kGrade);
    // A second grade that differs in the course gives CJTab two rows; each other table gets one.
    insertRow(db, "CJTab", with(kGrade, "C_Kcmc", "大学英语"));
    insertRow(db, "JLTab", {{"L_Nj", "2005级"}, {"L_Name", "张三"}, {"L_Nx", "三好学生"}, {"L_Date", "2006-01-10"}});
    // The reason text carries quotes, so quoted text in a table other than DanganTab is also
    // carried.
    insertRow(db, "CFTab", {{"C_Nj", "2005级"}, {"C_Name", "李四"}, {"C_Nx", "警告"}, {"C_Yy", "旷课 'x'"}});
    insertRow(db, "JxjTab", {{"J_Nj", "2005级"}, {"J_Name", "张三"}, {"J_Jx", "一等奖学金"}, {"J_Je", "1000"}});
    insertRow(db, "ZxdkTab", {{"Z_Nj", "2005级"}, {"Z_Name", "王五"}, {"Z_Money", "6000"}, {"Z_DateTime", "2005-10-01"}});
    insertRow(db, "XueFeiTab", {{"X_Nj", "2005级"}, {"X_Class", "计算机1班"}, {"X_Xq", "2005年-2006年上学期"}, {"X_Fylx", "合计"}, {"X_Xf", "3500"}});
    insertRow(db, "BaseKCTab", {{"B_Nj", "2005级"}, {"B_Class", "计算机1班"}, {"B_Kcmc", "高等数学"}, {"B_Kcxz", "必修"}});
}

QMap<QString, qint64> counts(Database &db)
{
    // Only tables that exist are counted, so a dropped table shows as a missing entry rather than
    // an error.
    QMap<QString, qint64> c;
    for (const auto &s : transfer::sets())
        if (db.hasTable(s.table))
            c[s.table] = db.count(s.table);
    return c;
}

} // namespace

class TransferTest : public QObject {
    Q_OBJECT
private slots:
    // The sets must carry every column of their tables, and their keys only
    // text columns other than the phone number; a slip here silently drops
    // data or merges different rows.
    void setsCarryEveryColumnAndKeyOnlyPlainText()
    {
        QStringList tables;
        for (const auto &set : transfer::sets()) {
            tables << set.table;
            // Each set's table must be in the schema, and each carried column must exist there
            // with the same date-or-not kind.
            const data::TableDef *def = data::schema::findTable(set.table);
            QVERIFY(def);
            QStringList carried;
            for (const auto &c : set.columns) {
                carried << c.name;
                const data::ColumnDef *col = def->column(c.name);
                QVERIFY2(col, qPrintable(set.table + "." + c.name));
                QCOMPARE(col->kind == data::ColumnKind::Date, c.kind == data::ColumnKind::Date);
            }
            // Sorting both lists compares carried and stored columns as sets, ignoring order.
            QStringList stored = def->columnNames();
            stored.sort();
            carried.sort();
            QCOMPARE(carried, stored);
            for (const auto &c : set.columns) {
                // The key is exactly the text columns other than D_Telphone; dates, other kinds
                // and the phone stay out.
                const bool expectedInKey = c.kind == data::ColumnKind::Text && c.name != "D_Telphone";
                QVERIFY2(set.key.contains(c.name) == expectedInKey, qPrintable(set.table + "." + c.name));
            }
        }
        // The sets' table order must equal transferableTables, which the tests use to number the
        // sets.
        QCOMPARE(tables, data::schema::transferableTables());
    }

    void exportTwiceAddsNothingAndImportingItBackAddsNothing()
    {
        SKIP_ON_SERVER(); // the live file itself is exported
        testing::ProgramDir dir;
        fillSchool(dir.db());
        const auto live = counts(dir.db());
        const QString dest = dir.path() + "out/导出 文件.mdb";
        QDir().mkpath(dir.path() + "out");

        // A fresh export copies everything it reads, so added equals read and the file's counts
        // equal the live ones.
        const auto first = transfer::exportToFile(data::liveDatabasePath(), dest, true, kAllSets);
        QCOMPARE(first.added, first.read);
        auto out = Database::open(dest);
        QCOMPARE(counts(*out), live);
        out.reset();

        // Exporting again into the same file adds nothing because every row's key is already
        // there.
        const auto second = transfer::exportToFile(data::liveDatabasePath(), dest, false, kAllSets);
        QCOMPARE(second.added, 0);
        out = Database::open(dest);
        QCOMPARE(counts(*out), live);
        // The quoted student's enrolment date keeps its text form after the copy.
        QCOMPARE(out->scalar("select D_Rsdate from DanganTab where D_Name=?", {"O'Neil"}).toString(), QString("2005-09-01"));
        QCOMPARE(out->scalar("select D_Addr from DanganTab where D_Name=?", {"O'Neil"}).toString(), QString()); // null → empty text
        out.reset();

        // Importing the export back, and importing the live file into itself, both add nothing and
        // leave the counts unchanged.
        const auto back = transfer::importFromFile(dest, data::liveDatabasePath(), kAllSets);
        QCOMPARE(back.added, 0);
        QCOMPARE(counts(dir.db()), live);
        // The live database picked as its own source: everything is present.
        QCOMPARE(transfer::importFromFile(data::liveDatabasePath(), data::liveDatabasePath(), kAllSets).added, 0);
        QCOMPARE(counts(dir.db()), live);
        // Only the export remains in its folder, hidden files included.
        QCOMPARE(QDir(dir.path() + "out").entryList(QDir::Files | QDir::Hidden), QStringList{"导出 文件.mdb"}); // no work file left
    }

    // Files of the earlier version have 1 KiB pages (its template, its
    // exports, its live database), new ones 4 KiB: exports and imports take
    // either, and an export has its template's page size.
    void exportAndImportAcrossPageSizes_data()
    {
        QTest::addColumn<int>("templatePageSize");
        QTest::addColumn<int>("targetPageSize");
        QTest::newRow("earlier template, import into a new database") << 1024 << 4096;
        QTest::newRow("new template, import into an earlier database") << 4096 << 1024;
    }
    void exportAndImportAcrossPageSizes()
    {
        SKIP_ON_SERVER(); // the live file itself is exported
        QFETCH(int, templatePageSize);
        QFETCH(int, targetPageSize);
        testing::ProgramDir dir;
        fillSchool(dir.db());
        const auto live = counts(dir.db());
        // For the 1 KiB case the template is replaced by one with the earlier page size over the
        // transferable tables.
        if (templatePageSize == 1024)
            testing::createEarlierPageSizeDatabase(data::templateDatabasePath(), data::schema::transferableTables());

        const QString dest = dir.path() + "导出.mdb";
        const auto exported = transfer::exportToFile(data::liveDatabasePath(), dest, true, kAllSets);
        QCOMPARE(exported.added, exported.read);
        {
            auto out = Database::open(dest);
            // The export takes the template's page size, not the live file's.
            QCOMPARE(out->scalar("pragma cipher_page_size").toInt(), templatePageSize);
            QCOMPARE(counts(*out), live);
        }

        const QString target = dir.path() + "另一所学校.mdb";
        // The import target is built with the other page size and every table.
        if (targetPageSize == 1024) {
            testing::createEarlierPageSizeDatabase(target, testing::allTableNames());
        } else {
            auto db = Database::create(target);
            data::schema::createTables(*db, testing::allTableNames());
        }
        // The import adds as many rows as the export did and keeps the target's own page size.
        QCOMPARE(transfer::importFromFile(dest, target, kAllSets).added, exported.added);
        auto imported = Database::open(target);
        QCOMPARE(counts(*imported), live);
        QCOMPARE(imported->scalar("pragma cipher_page_size").toInt(), targetPageSize);
    }

    // One row in the destination (or none), one row in the source: is it added?
    void duplicateKeys_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("present");
        QTest::addColumn<QVariantMap>("incoming");
        QTest::addColumn<int>("added");
        // Birthday, enrolment date, phone, score and payment date are outside the key, so rows
        // differing only there count as present and add nothing.
        QTest::newRow("differs only in birthday") << "DanganTab" << kStudent << with(kStudent, "D_Birthday", "1990-01-01") << 0;
        QTest::newRow("differs only in enrolment date") << "DanganTab" << kStudent << with(kStudent, "D_Rsdate", QVariant()) << 0;
        QTest::newRow("differs only in phone") << "DanganTab" << kStudent << with(kStudent, "D_Telphone", "7654321") << 0;
        QTest::newRow("differs only in score") << "CJTab" << kGrade << with(kGrade, "C_Fs", "60") << 0;
        QTest::newRow("differs only in payment date") << "JFTab" << kPayment << with(kPayment, "J_Datetime", "2006-03-01") << 0;
        // Remark and operator are text columns in the key, so a change there makes a new row.
        QTest::newRow("differs in remark") << "DanganTab" << kStudent << with(kStudent, "D_Bz", "团支书") << 1;
        QTest::newRow("differs in operator") << "JFTab" << kPayment << with(kPayment, "J_Czy", "lisi") << 1;
        // The quoted name matches itself, while O''Neil with two quotes is a different key, so
        // stored text is compared as written.
        QTest::newRow("quote in key, same row") << "DanganTab" << with(kStudent, "D_Name", "O'Neil")
                                                << with(kStudent, "D_Name", "O'Neil") << 0;
        QTest::newRow("quote in key, other row") << "DanganTab" << with(kStudent, "D_Name", "O'Neil")
                                                 << with(kStudent, "D_Name", "O''Neil") << 1;
        // With nothing present, a row whose address looks like query text is added, and the check
        // below finds it stored verbatim.
        QTest::newRow("quote in key, new row") << "DanganTab" << QVariantMap() << with(kStudent, "D_Addr", "x' or '1'='1") << 1;
        // Null and empty text count as the same key value in either direction, while null against
        // "x" differs.
        QTest::newRow("null present, empty incoming") << "DanganTab" << with(kStudent, "D_Bz", QVariant())
                                                      << with(kStudent, "D_Bz", "") << 0;
        QTest::newRow("empty present, null incoming") << "CJTab" << with(kGrade, "C_Kcmc", "") << with(kGrade, "C_Kcmc", QVariant())
                                                      << 0;
        QTest::newRow("null present, text incoming") << "DanganTab" << with(kStudent, "D_Bz", QVariant())
                                                     << with(kStudent, "D_Bz", "x") << 1;
    }
    void duplicateKeys()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, present);
        QFETCH(QVariantMap, incoming);
        QFETCH(int, added);
        QTemporaryDir tmp;
        auto source = recordFile(tmp.filePath("source.mdb"));
        auto dest = recordFile(tmp.filePath("dest.mdb"));
        if (!present.isEmpty())
            insertRow(*dest, table, present);
        insertRow(*source, table, incoming);
        // A set's number is its table's position in transferableTables plus one.
        const int set = int(data::schema::transferableTables().indexOf(table)) + 1;
        QCOMPARE(transfer::copySets(*source, *dest, {set}).added, added);
        // The destination ends with the present row, if any, plus what was added.
        QCOMPARE(dest->count(table), qint64(present.isEmpty() ? 0 : 1) + added);
        if (present.isEmpty()) // the new row arrives as it was
            QCOMPARE(dest->count(table, "D_Addr=?", {incoming.value("D_Addr")}), 1);
    }

    void sourceRowsSharingAKeyArriveOnce()
    {
        QTemporaryDir tmp;
        auto source = recordFile(tmp.filePath("source.mdb"));
        auto dest = recordFile(tmp.filePath("dest.mdb"));
        insertRow(*source, "CJTab", kGrade);
        insertRow(*source, "CJTab", with(kGrade, "C_Fs", "99"));
        // The two source rows differ only in score, which is outside the key, so one arrives: the
        // 85 row, not the 99.
        QCOMPARE(transfer::copySets(*source, *dest, {3}).added, 1);
        QCOMPARE(dest->scalar("select C_Fs from CJTab").toString(), QString("85"));
    }

    void scoreIsWrittenAsItsWholeNumber_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("written");
        // The score is written as its whole number with blanks and leading zeros dropped; null
        // stays empty rather than 0, and a non-number is copied unchanged.
        QTest::newRow("plain") << QVariant("85") << "85";
        QTest::newRow("leading zero and blanks") << QVariant(" 085 ") << "85";
        QTest::newRow("empty stays empty, not 0") << QVariant() << "";
        QTest::newRow("not a number is kept") << QVariant("缺考") << "缺考";
    }
    void scoreIsWrittenAsItsWholeNumber()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, written);
        QTemporaryDir tmp;
        auto source = recordFile(tmp.filePath("source.mdb"));
        auto dest = recordFile(tmp.filePath("dest.mdb"));
        insertRow(*source, "CJTab", with(kGrade, "C_Fs", stored));
        transfer::copySets(*source, *dest, {3});
        QCOMPARE(dest->scalar("select C_Fs from CJTab").toString(), written);
    }

    // Earlier sets (and earlier rows of the failing set) were already written
    // when the failure came: none of it may stay.
    void failureInTheMiddleLeavesDestinationUnchanged_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("destination lacks a later set's table") << "table";
        QTest::newRow("destination refuses a later row") << "row";
    }
    void failureInTheMiddleLeavesDestinationUnchanged()
    {
        QFETCH(QString, failure);
        QTemporaryDir tmp;
        auto source = recordFile(tmp.filePath("source.mdb"));
        auto dest = recordFile(tmp.filePath("dest.mdb"));
        fillSchool(*source);
        // The destination already holds a student with another number, so the check also covers
        // rows present before the run.
        insertRow(*dest, "DanganTab", with(kStudent, "D_Xh", "1999001"));
        if (failure == "table") {
            // With JLTab missing in the destination, its set fails after the sets before it were
            // written.
            dest->exec("drop table JLTab");
        } else {
            // A source file written without the width checks holds a name too long for the destination.
            source->exec("drop table JLTab");
            // The recreated table has untyped columns, so the source accepts a name of thirty
            // copies of one character.
            source->exec("create table JLTab (L_Nj, L_Class, L_Xq, L_Name, L_Xh, L_Sex, L_Date, L_Nx, L_Yy)");
            insertRow(*source, "JLTab", {{"L_Nj", "2005级"}, {"L_Name", "张三"}});
            insertRow(*source, "JLTab", {{"L_Nj", "2005级"}, {"L_Name", QString(30, QChar(0x5f20))}});
        }
        const auto before = counts(*dest);
        try {
            // All nine sets run in one call, which must throw.
            transfer::copySets(*source, *dest, kAllSets);
            QFAIL("the run went through");
        } catch (const TransferError &e) {
            // The error names the JLTab set and carries a reason.
            QVERIFY(e.set());
            QCOMPARE(e.set()->table, QString("JLTab"));
            QVERIFY2(!e.fullText().isEmpty(), "no reason given");
        }
        // Counts equal those before the run and no transaction stays open, so everything written
        // before the failure was undone.
        QCOMPARE(counts(*dest), before);
        QVERIFY(!dest->inTransaction());
    }

    void failedExportLeavesTheFileAtTheDestination()
    {
        testing::ProgramDir dir;
        fillSchool(dir.db());
        const QString dest = dir.path() + "earlier.mdb";
        {
            // The destination already holds a file that is not a database; its hash is compared
            // after the failed export.
            QFile f(dest);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("what an earlier export left");
        }
        const QByteArray before = fileHash(dest);
        // A template that lacks the grades table.
        QFile::remove(data::templateDatabasePath());
        // The Database returned by create is a temporary destroyed at the end of the statement, so
        // the template is closed before the export reads it.
        data::schema::createTables(*Database::create(data::templateDatabasePath()), {"DanganTab", "JFTab"});
        try {
            // Sets 1 and 2 have tables in this template and set 3 does not, so the export fails on
            // set 3.
            transfer::exportToFile(data::liveDatabasePath(), dest, true, {1, 2, 3});
            QFAIL("the export went through");
        } catch (const TransferError &e) {
            QCOMPARE(e.set()->number, 3);
        }
        // The old file's bytes are unchanged, and no other file with earlier in its name is left
        // beside it.
        QCOMPARE(fileHash(dest), before);
        QCOMPARE(QDir(dir.path()).entryList({"*earlier*"}, QDir::Files | QDir::Hidden), QStringList{"earlier.mdb"});
    }

    void exportRefusesLiveDatabaseAndTemplate_data()
    {
        QTest::addColumn<QString>("destination"); // relative to the program directory
        QTest::newRow("live database") << "database/Kolvane.mdb";
        QTest::newRow("live database, roundabout path") << "backupdata/../database/./Kolvane.mdb";
        QTest::newRow("link to the live database") << "link.mdb";
        QTest::newRow("template") << "NullDataBase/Kolvane.mdb";
        QTest::newRow("a folder") << "database";
    }
    void exportRefusesLiveDatabaseAndTemplate()
    {
        QFETCH(QString, destination);
        testing::ProgramDir dir;
        fillSchool(dir.db());
        // The live database is closed so that its bytes can be hashed and compared afterwards.
        dir.closeDb();
        QDir().mkpath(dir.path() + "backupdata");
        // A symbolic link to the live file must be refused like the file itself.
        QFile::link(data::liveDatabasePath(), dir.path() + "link.mdb");
        const QByteArray live = fileHash(data::liveDatabasePath());
        const QByteArray templ = fileHash(data::templateDatabasePath());
        // Both a fresh export and one into an existing file are refused.
        for (bool fresh : {true, false}) {
            try {
                transfer::exportToFile(data::liveDatabasePath(), dir.path() + destination, fresh, kAllSets);
                QFAIL("accepted");
            } catch (const DbError &e) {
                // The message names the destination's last path element or the database file.
                QVERIFY2(e.userMessage().contains(destination.section('/', -1)) || e.userMessage().contains("Kolvane"),
                         qPrintable(e.userMessage()));
            }
        }
        // Neither the live database nor the template changed.
        QCOMPARE(fileHash(data::liveDatabasePath()), live);
        QCOMPARE(fileHash(data::templateDatabasePath()), templ);
    }

    void brokenTemplateIsReportedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no template at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a database") << QByteArray("garbage, not a database file at all");
    }
    void brokenTemplateIsReportedBeforeAnythingIsWritten()
    {
        QFETCH(QByteArray, content);
        testing::ProgramDir dir;
        // The template is removed; for the second row it is then replaced by text that is not a
        // database.
        QFile::remove(data::templateDatabasePath());
        if (!content.isEmpty()) {
            QFile f(data::templateDatabasePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QString dest = dir.path() + "new.mdb";
        try {
            transfer::exportToFile(data::liveDatabasePath(), dest, true, kAllSets);
            QFAIL("exported without a template");
        } catch (const DbError &e) {
            // The refusal names the template, and no destination file is created.
            QVERIFY2(e.userMessage().contains("模板"), qPrintable(e.userMessage()));
        }
        QVERIFY(!QFile::exists(dest));
    }

    // An installed template is often read-only; the exported file must still
    // take a second export into it.
    void exportFromReadOnlyTemplateIsWritable()
    {
        testing::ProgramDir dir;
        fillSchool(dir.db());
        // Only read permissions remain on the template, for owner, group and others.
        QVERIFY(QFile::setPermissions(data::templateDatabasePath(),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QString dest = dir.path() + "out.mdb";
        transfer::exportToFile(data::liveDatabasePath(), dest, true, kAllSets);
        // Though made from a read-only template, the exported file is writable by its owner and
        // not readable by others.
        QVERIFY(QFileInfo(dest).permissions().testFlag(QFileDevice::WriteOwner));
        QVERIFY(!QFileInfo(dest).permissions().testFlag(QFileDevice::ReadOther)); // students' data: the owner's only
        // A second export into the same file succeeds and adds nothing, which needs that write
        // permission.
        QCOMPARE(transfer::exportToFile(data::liveDatabasePath(), dest, false, kAllSets).added, 0);
    }

    void progressRunsOverAllChosenSetsUpToFull()
    {
        QTemporaryDir tmp;
        auto source = recordFile(tmp.filePath("source.mdb"));
        auto dest = recordFile(tmp.filePath("dest.mdb"));
        // Thirty grade rows with distinct numbers and ten fee rows with distinct grades make forty
        // rows, none sharing a key.
        for (int i = 0; i < 30; ++i)
            insertRow(*source, "CJTab", with(kGrade, "C_Xh", QString::number(i)));
        for (int i = 0; i < 10; ++i)
            insertRow(*source, "XueFeiTab", {{"X_Nj", QString::number(i)}});
        QList<int> seen;
        QStringList started;
        transfer::Hooks hooks{.setStarted = [&](const data::TransferSet &s) { started << s.caption; },
                              .progress = [&](int p) { seen << p; }};
        // The sets are passed as 8 then 3, yet the grades set starts first, so here the run
        // follows set numbers rather than the list's order.
        transfer::copySets(*source, *dest, {8, 3}, hooks);
        QCOMPARE(started, (QStringList{"学生成绩", "费用设置"}));
        // Progress starts at 0 and ends at 100 without decreasing, measured over the rows of all
        // chosen sets together.
        QCOMPARE(seen.first(), 0);
        QCOMPARE(seen.last(), 100);
        QVERIFY(seen.contains(75)); // after the 30 grade rows of 40
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    }
};

QTEST_MAIN(TransferTest)
#include "test_transfer.moc"
