// The data layer on the encrypted store: bound values, widths, keys, rowids.
#include "data/database.h"
#include "data/password.h"
#include "data/recordmodel.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/setup.h"
#include "tests/support/testsupport.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <sqlite3.h>
#include <thread>

using data::Database;
using data::DbError;
using data::RecordSet;

// Data-layer checks: paged reads of large record sets, the step-loaded model, widths and bound
// values, conflicts between operators, keys and page sizes of the encrypted file, rollback of a
// killed write, and waiting for another program's lock.
class DataLayerTest : public QObject {
    Q_OBJECT
private slots:
    // More rows than the record set keeps pages of, read in stored and in
    // sorted order, with a row deleted behind its back: every cell is the
    // stored one, and the whole-set walk of the reports sees the same rows.
    void largeSetReadsEveryRowThroughItsWindow_data()
    {
        // Each case runs once in stored order and once in descending order of D_Bj.
        QTest::addColumn<QString>("orderBy");
        QTest::newRow("stored order") << QString();
        QTest::newRow("sorted descending") << QStringLiteral("D_Bj desc");
    }
    void largeSetReadsEveryRowThroughItsWindow()
    {
        QFETCH(QString, orderBy);
        testing::ProgramDir dir;
        const int n = 19998; // 79 pages of 256 rows, 53 of them kept
        {
            data::Transaction t(dir.db());
            // D_Nj is i % 3 as text. D_Bj is i zero-padded to five digits, so text order equals
            // numeric order, which the descending case relies on.
            for (int i = 0; i < n; ++i)
                dir.db().exec(QStringLiteral("insert into ClassTab (D_Nj, D_Bj) values (?, ?)"),
                              {QStringLiteral("%1").arg(i % 3), QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'))});
            t.commit();
        }
        // The bound filter D_Nj<>'1' drops every i with i % 3 == 1 and keeps the 0 and 2 residues.
        auto set = RecordSet::openTable(dir.db(), QStringLiteral("ClassTab"), QStringLiteral("D_Nj<>?"), {QStringLiteral("1")}, orderBy);
        const int bj = set.columnIndex(QStringLiteral("D_Bj"));
        auto expected = [&](int row) {
            const int k = orderBy.isEmpty() ? row : set.size() - 1 - row; // the kept rows are i % 3 != 1
            // The k-th kept row in ascending order: each block of three values keeps two, so k 0,
            // 1, 2, 3 map to i 0, 2, 3, 5. In descending order, row 0 gives k = 13331 and i = 6665
            // * 3 + 2 = 19997, the highest kept value.
            const int i = k / 2 * 3 + (k % 2 ? 2 : 0);
            return QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
        };
        // 19998 - 6666 = 13332 rows remain after the filter.
        QCOMPARE(set.size(), n - n / 3);
        // The reads jump between both ends and the middle and come back to row 0, so successive
        // reads land in different windows of the set.
        for (int row : {0, set.size() - 1, 300, set.size() / 2, 1, set.size() - 2, 0})
            QCOMPARE(set.text(row, QStringLiteral("D_Bj")), expected(row));
        // Deletes the row expected at position 5 directly in the table, behind the set's back. The
        // walk still yields a row 5, but its cell reads empty, and the number of rows walked stays
        // set.size().
        dir.db().exec(QStringLiteral("delete from ClassTab where D_Bj=?"), {expected(5)});
        int walked = 0;
        // cells holds the requested columns in the order given; cells[0] is D_Bj as raw UTF-8
        // bytes with their length.
        set.forEachRow({bj}, [&](int row, const data::RawCell *cells) {
            QCOMPARE(row, walked++);
            QCOMPARE(QString::fromUtf8(cells[0].text, cells[0].bytes), row == 5 ? QString() : expected(row));
        });
        QCOMPARE(walked, set.size());
    }

    // A set in stored order reads its rowids in steps: a far row, a delete
    // and an append before the last step, and the report walk, all see the
    // rows as they stand.
    void rowsReadInStepsMeetEdits()
    {
        testing::ProgramDir dir;
        const int n = 30000;
        {
            data::Transaction tx(dir.db());
            for (int i = 0; i < n; ++i)
                dir.db().exec(QStringLiteral("insert into FYLXTab values (?)"), {QString::number(i)});
            tx.commit();
        }
        QStringList expected;
        for (int i = 0; i < n; ++i)
            expected << QString::number(i);
        // Thirty thousand rows in stored order, minus the single row whose value is "7".
        auto set = RecordSet::openTable(dir.db(), QStringLiteral("FYLXTab"), QStringLiteral("D_Fylx<>?"), {QStringLiteral("7")});
        expected.removeAll(QStringLiteral("7"));
        QVERIFY(!set.isEmpty());
        QCOMPARE(set.text(3000, QStringLiteral("D_Fylx")), expected.at(3000));
        // Removing row 10 shifts every later row down by one, in the set and in the expected list
        // alike, so row 3000 now expects the value that was at 3001.
        set.remove(10);
        expected.removeAt(10);
        QCOMPARE(set.text(3000, QStringLiteral("D_Fylx")), expected.at(3000));
        // insert returns the new row's index, which is the last one because the set is in stored
        // order.
        const int added = set.insert({{QStringLiteral("D_Fylx"), QStringLiteral("新")}});
        expected << QStringLiteral("新");
        QCOMPARE(added, int(expected.size()) - 1);
        QCOMPARE(set.size(), int(expected.size()));
        QStringList walked;
        set.forEachRow({0}, [&](int, const data::RawCell *cells) { walked << QString::fromUtf8(cells[0].text, cells[0].bytes); });
        // The walk sees the removal and the append in the same order as the indexed reads.
        QCOMPARE(walked, expected);
    }

    // A model in steps shows the first rows at once and the rest while the
    // program is idle, then says so; an append or a delete before that keeps
    // the grid's rows and the table's in step.
    void modelInStepsShowsEveryRowInTheEnd()
    {
        testing::ProgramDir dir;
        const int n = 5000;
        {
            data::Transaction tx(dir.db());
            for (int i = 0; i < n; ++i)
                dir.db().exec(QStringLiteral("insert into FYLXTab values (?)"), {QString::number(i)});
            tx.commit();
        }
        data::RecordModel model;
        // Checks the model's signals and indexes for consistency after every change; the QtTest
        // mode turns any violation into a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Loading in steps is switched on before the record set is given.
        model.setLoadInSteps(true);
        QSignalSpy loaded(&model, &data::RecordModel::allRowsLoaded);
        model.setRecordSet(RecordSet::openTable(dir.db(), QStringLiteral("FYLXTab")));
        QVERIFY(model.rowCount() > 0);
        QVERIFY(!model.allRowsShown());
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("0"));
        // QTRY_COMPARE spins the event loop until its timeout, which lets the idle steps load the
        // remaining rows.
        QTRY_COMPARE(model.rowCount(), n);
        // allRowsLoaded fires once when the last step ends.
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(model.index(n - 1, 0).data().toString(), QString::number(n - 1));

        // Refresh starts loading in steps again, so the delete and the append below happen before
        // every row is shown.
        model.refresh();
        QVERIFY(!model.allRowsShown());
        QVERIFY(model.removeRecord(1));
        const int row = model.insertRecord({{QStringLiteral("D_Fylx"), QStringLiteral("新")}});
        // After one delete the table holds n - 1 rows, so the append lands at index n - 1 and the
        // total is n again.
        QCOMPARE(row, n - 1);
        QCOMPARE(model.rowCount(), n);
        // The edits bring every row into view, and allRowsLoaded fires a second time.
        QVERIFY(model.allRowsShown());
        QCOMPARE(loaded.size(), 2);
        // The delete took out "1", so row 1 now shows "2" and the old last value moves to n - 2.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2"));
        QCOMPARE(model.index(n - 2, 0).data().toString(), QString::number(n - 1));
        QCOMPARE(model.index(n - 1, 0).data().toString(), QStringLiteral("新"));
    }

    void quoteIsStoredAndFound()
    {
        testing::ProgramDir dir;
        auto set = RecordSet::openTable(dir.db(), QStringLiteral("ClassTab"));
        // The values contain single quotes, and the lookup binds them as parameters instead of
        // writing them into the SQL text.
        set.insert({{QStringLiteral("D_Nj"), QStringLiteral("2005'级")}, {QStringLiteral("D_Bj"), QStringLiteral("O'Neil班")}});
        auto found = RecordSet::openTable(dir.db(), QStringLiteral("ClassTab"), QStringLiteral("D_Nj=? and D_Bj=?"),
                                          {QStringLiteral("2005'级"), QStringLiteral("O'Neil班")});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.text(QStringLiteral("d_bj")), QStringLiteral("O'Neil班")); // names are case-insensitive
        QCOMPARE(found.text(QStringLiteral("D_Memo")), QString());                // null reads as empty
    }

    void tooLongValueIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("caption");
        // D_Name takes eight of one character and refuses nine; a text that is not a date is
        // refused in a date column.
        QTest::newRow("eight Chinese characters fit") << "D_Name" << QString(8, QChar(0x5f20)) << true << "姓名";
        QTest::newRow("nine do not") << "D_Name" << QString(9, QChar(0x5f20)) << false << "姓名";
        QTest::newRow("bad date") << "D_Birthday" << QStringLiteral("去年") << false << "出生年月";
    }
    void tooLongValueIsRefusedAndNothingWritten()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(QString, caption);
        testing::ProgramDir dir;
        auto set = RecordSet::openTable(dir.db(), QStringLiteral("DanganTab"));
        // The insert either succeeds or throws DbError, and ok tells which outcome this row
        // expects.
        try {
            set.insert({{QStringLiteral("D_Xh"), QStringLiteral("001")}, {column, value}});
            QVERIFY(ok);
        } catch (const DbError &e) {
            QVERIFY(!ok);
            // The refusal names the field by its caption, never by its column name.
            QVERIFY2(e.userMessage().contains(QStringLiteral("“%1”").arg(caption)), qPrintable(e.userMessage()));
            QVERIFY2(!e.userMessage().contains(column), qPrintable(e.userMessage()));
        }
        // A refused insert writes nothing at all, not even the D_Xh value given with it.
        QCOMPARE(dir.db().count(QStringLiteral("DanganTab")), ok ? 1 : 0);
    }

    void storeRefusesTooLongValueEvenPastTheLayerCheck()
    {
        testing::ProgramDir dir;
        try {
            // The insert goes straight to exec rather than through a record set, and the store
            // itself refuses three characters in D_Sex, again naming the field by its caption.
            dir.db().exec(QStringLiteral("insert into DanganTab (D_Sex) values (?)"), {QStringLiteral("男男男")});
            QFAIL("accepted");
        } catch (const DbError &e) {
            QVERIFY(e.userMessage().contains(QStringLiteral("性别")));
        }
    }

    // Two operators on one server school: the second post of the same row is
    // refused, the first one's value stays, and the set shows it afterwards.
    void rowChangedByAnotherOperatorIsNotOverwritten()
    {
        // Skipped unless the tests run against a server.
        if (!testing::onServer())
            QSKIP("several operators share a school on a server");
        testing::ProgramDir dir;
        auto first = RecordSet::openTable(dir.db(), QStringLiteral("ClassTab"));
        first.insert({{QStringLiteral("D_Nj"), QStringLiteral("2024级")}, {QStringLiteral("D_Bj"), QStringLiteral("一班")}});
        first.insert({{QStringLiteral("D_Nj"), QStringLiteral("2024级")}, {QStringLiteral("D_Bj"), QStringLiteral("二班")}});
        // Requery leaves both inserted rows read into the first set.
        first.requery();
        QCOMPARE(first.text(0, QStringLiteral("D_Bzr")), QString()); // both operators have read the row

        // A second connection stands for the other operator.
        auto other = dir.openAnother();
        auto second = RecordSet::openTable(*other, QStringLiteral("ClassTab"));
        QCOMPARE(second.text(0, QStringLiteral("D_Bj")), QStringLiteral("一班"));
        // The other operator saves row 0 first, so the first set's copy of that row is now out of
        // date.
        second.update(0, {{QStringLiteral("D_Bzr"), QStringLiteral("王老师")}});

        try {
            first.update(0, {{QStringLiteral("D_Bzr"), QStringLiteral("李老师")}});
            QFAIL("a row changed meanwhile was overwritten");
        } catch (const DbError &e) {
            QVERIFY(e.userMessage().contains(QStringLiteral("其他操作员修改")));
        }
        // After the refusal the first set shows the other operator's value, so it has read the row
        // again.
        QCOMPARE(first.text(0, QStringLiteral("D_Bzr")), QStringLiteral("王老师"));
        // Read afresh, the row takes the operator's change; the other row was never in question.
        first.update(0, {{QStringLiteral("D_Bzr"), QStringLiteral("李老师")}});
        first.update(1, {{QStringLiteral("D_Bzr"), QStringLiteral("张老师")}});
        second.requery();
        QCOMPARE(second.text(0, QStringLiteral("D_Bzr")), QStringLiteral("李老师"));

        // The other connection deletes row 1 directly, so the first set's update of that row must
        // fail with a message that the row was deleted.
        other->exec(QStringLiteral("delete from ClassTab where D_Bj=?"), {QStringLiteral("二班")});
        try {
            first.update(1, {{QStringLiteral("D_Bzr"), QStringLiteral("赵老师")}});
            QFAIL("a row deleted meanwhile was reported as saved");
        } catch (const DbError &e) {
            QVERIFY(e.userMessage().contains(QStringLiteral("其他操作员删除")));
        }
    }

    void datesAreStoredWithoutTime()
    {
        testing::ProgramDir dir;
        auto set = RecordSet::openTable(dir.db(), QStringLiteral("DanganTab"));
        // One date is given as a QDate and the other as text; both are stored without a time.
        set.insert({{QStringLiteral("D_Birthday"), QDate(1988, 3, 7)}, {QStringLiteral("D_Rsdate"), QStringLiteral("2006-9-1")}});
        set.first();
        QCOMPARE(set.date(QStringLiteral("D_Birthday")), QDate(1988, 3, 7));
        // The text date reads back in ISO form, with month and day zero-padded.
        QCOMPARE(set.text(QStringLiteral("D_Rsdate")), QStringLiteral("2006-09-01"));
    }

    void otherKeyOrPlainFileFailsClearly()
    {
        QTemporaryDir tmp;
        const QString keyed = tmp.filePath(QStringLiteral("a.mdb"));
        Database::create(keyed);
        // A file created with the program's key refuses another key.
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(keyed, QStringLiteral("another")));
        const QString plain = tmp.filePath(QStringLiteral("plain.db"));
        // sqlite3 is used directly here to make a plain, unencrypted file, which must fail with a
        // message about the password.
        sqlite3 *raw = nullptr;
        sqlite3_open(plain.toUtf8().constData(), &raw);
        sqlite3_exec(raw, "create table t(a); insert into t values(1);", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        try {
            Database::open(plain);
            QFAIL("plain file opened");
        } catch (const DbError &e) {
            QVERIFY(e.userMessage().contains(QStringLiteral("密码")));
        }
        // A missing file also throws rather than being created.
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(tmp.filePath(QStringLiteral("missing.mdb"))));
    }

    // New files have 4 KiB pages, files of the earlier version 1 KiB ones;
    // the file does not tell, so each open finds the size (whatever the
    // file's length), writes keep it, and a wrong key reads as before.
    void filesOfEitherPageSizeOpenAndKeepTheirSize_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("lengthOfWhole4KiB");
        QTest::newRow("new file") << 4096 << true;
        QTest::newRow("earlier file, length of whole 4 KiB") << 1024 << true;
        QTest::newRow("earlier file, other length") << 1024 << false;
    }
    void filesOfEitherPageSizeOpenAndKeepTheirSize()
    {
        QFETCH(int, pageSize);
        QFETCH(bool, lengthOfWhole4KiB);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("a.mdb"));
        const QStringList tables{QStringLiteral("FYLXTab")};
        int rows = 0;
        {
            std::unique_ptr<Database> db;
            if (pageSize == 4096) {
                db = Database::create(path);
                data::schema::createTables(*db, tables);
            } else {
                db = testing::createEarlierPageSizeDatabase(path, tables);
            }
            // Inserts at least 40 rows, then keeps inserting until whether the file's length is a
            // whole multiple of 4096 matches the row's flag. A 1 KiB file can then look like a 4
            // KiB one by its length alone.
            while (rows < 40 || (QFileInfo(path).size() % 4096 == 0) != lengthOfWhole4KiB)
                db->exec(QStringLiteral("insert into FYLXTab values (?)"), {QStringLiteral("收费项目%1").arg(rows++)});
        }
        auto db = Database::open(path);
        QCOMPARE(db->scalar(QStringLiteral("pragma cipher_page_size")).toInt(), pageSize);
        QCOMPARE(db->count(QStringLiteral("FYLXTab")), rows);
        db->exec(QStringLiteral("insert into FYLXTab values ('再加一项')"));
        // After a write and a reopen, the row is still there, the file checks out, and its length
        // stays a multiple of its page size.
        db->reopen();
        QCOMPARE(db->count(QStringLiteral("FYLXTab")), rows + 1);
        QCOMPARE(db->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(QFileInfo(path).size() % pageSize, 0);
        // A wrong key is still reported as a wrong password, whatever the page size.
        try {
            Database::open(path, QStringLiteral("another"));
            QFAIL("opened with another key");
        } catch (const DbError &e) {
            QVERIFY(e.userMessage().contains(QStringLiteral("数据库密码不对")));
        }
    }

    // A program of the earlier version killed in the middle of a large
    // write leaves its file changed and the journal beside it; the next open
    // rolls the write back with the file's own page size, whatever the
    // file's length.
    void killedWriteOnAnEarlierFileIsRolledBack()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("a.mdb"));
        const QString killed = tmp.filePath(QStringLiteral("killed.mdb"));
        {
            auto db = testing::createEarlierPageSizeDatabase(path, {QStringLiteral("FYLXTab")});
            data::Transaction tx(*db);
            for (int i = 0; i < 2000; ++i)
                db->exec(QStringLiteral("insert into FYLXTab values (?)"), {QStringLiteral("收费项目%1").arg(i)});
            tx.commit();
        }
        sqlite3 *raw = nullptr;
        // Opens the file through sqlite3 with the program's own key, so that this connection can
        // leave an uncommitted write behind.
        sqlite3_open(QFile::encodeName(path).constData(), &raw);
        const QByteArray key = data::databasePassword().toUtf8();
        sqlite3_key(raw, key.constData(), int(key.size()));
        // A small cache makes the write spill changed pages into the file
        // before its end.
        sqlite3_exec(raw, "pragma cipher_page_size = 1024; pragma cache_size = 20; begin; "
                          "update FYLXTab set D_Fylx = D_Fylx || '改'; insert into FYLXTab select * from FYLXTab",
                     nullptr, nullptr, nullptr);
        // The state a kill leaves: the changed file (its length a multiple
        // of 4 KiB) and the journal that undoes the change.
        QVERIFY(QFile::copy(path, killed));
        QVERIFY(QFile::copy(path + QStringLiteral("-journal"), killed + QStringLiteral("-journal")));
        // Rolling back restores only the first file; the copy keeps the half-written state.
        sqlite3_exec(raw, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        QFile file(killed);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pads the copy to the next whole 4 KiB multiple, for example 10240 bytes to 3 * 4096 =
        // 12288; a length that is already a multiple gains one more 4096-byte block.
        QVERIFY(file.resize((file.size() / 4096 + 1) * 4096));
        file.close();

        // Opening the copy replays its journal: 2000 rows again, no value changed, a sound file,
        // and the journal gone.
        auto db = Database::open(killed);
        QCOMPARE(db->count(QStringLiteral("FYLXTab")), 2000);
        QCOMPARE(db->count(QStringLiteral("FYLXTab"), QStringLiteral("D_Fylx like '%改'")), 0);
        QCOMPARE(db->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY(!QFile::exists(killed + QStringLiteral("-journal")));
    }

    void deletingOneOfTwoIdenticalRowsDeletesOne()
    {
        testing::ProgramDir dir;
        auto set = RecordSet::openTable(dir.db(), QStringLiteral("FYLXTab"));
        set.insert({{QStringLiteral("D_Fylx"), QStringLiteral("学费")}});
        set.insert({{QStringLiteral("D_Fylx"), QStringLiteral("学费")}});
        // The two rows are identical, yet removing row 0 deletes only one of them, in the set and
        // in the table.
        set.remove(0);
        QCOMPARE(set.size(), 1);
        QCOMPARE(dir.db().count(QStringLiteral("FYLXTab")), 1);
    }

    void pagesAndEditsThroughTheModel()
    {
        testing::ProgramDir dir;
        {
            data::Transaction tx(dir.db());
            // 600 rows, more than a page of 256, so row 599 comes from a later window.
            for (int i = 0; i < 600; ++i)
                dir.db().exec(QStringLiteral("insert into FYLXTab values (?)"), {QString::number(i)});
            tx.commit();
        }
        data::RecordModel model;
        QAbstractItemModelTester tester(&model);
        model.setRecordSet(RecordSet::openTable(dir.db(), QStringLiteral("FYLXTab")));
        model.setEditable(true);
        QCOMPARE(model.rowCount(), 600);
        QCOMPARE(model.index(599, 0).data().toString(), QStringLiteral("599"));
        // The edit of row 300 is held in the model and not yet written; the count of matching rows
        // stays 0 until another row is edited.
        QVERIFY(model.setData(model.index(300, 0), QStringLiteral("改")));
        QCOMPARE(dir.db().count(QStringLiteral("FYLXTab"), QStringLiteral("D_Fylx=?"), {QStringLiteral("改")}), 0);
        QVERIFY(model.setData(model.index(301, 0), QStringLiteral("x"))); // leaving row 300 stores it
        QCOMPARE(dir.db().count(QStringLiteral("FYLXTab"), QStringLiteral("D_Fylx=?"), {QStringLiteral("改")}), 1);
        QVERIFY(model.removeRecord(0));
        // After row 0 is removed, the next row moves up into its place.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
    }

    void refusedRowStaysPendingAndReportsWhy()
    {
        testing::ProgramDir dir;
        dir.db().exec(QStringLiteral("insert into DanganTab (D_Sex) values ('男')"));
        data::RecordModel model;
        model.setRecordSet(RecordSet::openTable(dir.db(), QStringLiteral("DanganTab")));
        model.setEditable(true);
        QSignalSpy failed(&model, &data::RecordModel::writeFailed);
        // Three characters in the sex column are more than the store accepts, so submit fails,
        // writeFailed fires once, and the edit stays pending.
        model.setData(model.index(0, 4), QStringLiteral("男女男"));
        QVERIFY(!model.submit());
        QCOMPARE(failed.size(), 1);
        QVERIFY(model.hasPendingRow());
        // The stored value is still the one inserted before the edit.
        QCOMPARE(dir.db().scalar(QStringLiteral("select D_Sex from DanganTab")).toString(), QStringLiteral("男"));
    }

    void transactionIsAllOrNothing()
    {
        testing::ProgramDir dir;
        try {
            data::Transaction tx(dir.db());
            dir.db().exec(QStringLiteral("insert into FYLXTab values ('a')"));
            // The second insert fails because the table does not exist. The exception leaves tx
            // uncommitted, and the count of 0 shows that the first insert was undone too.
            dir.db().exec(QStringLiteral("insert into NoSuchTab values ('b')"));
            tx.commit();
        } catch (const DbError &) {
        }
        QCOMPARE(dir.db().count(QStringLiteral("FYLXTab")), 0);
    }

    // The import tool writing while the main program has the file open: the
    // second writer waits for the first one's transaction instead of failing.
    void writerWaitsForAnotherProgramsTransaction()
    {
        // Skipped on a server.
        SKIP_ON_SERVER();
        testing::ProgramDir dir;
        std::atomic<bool> holding{false};
        // The other thread opens its own connection, inserts inside a transaction and holds it for
        // 400 ms before committing.
        std::thread other([path = dir.db().path(), &holding] {
            auto importer = Database::open(path);
            data::Transaction tx(*importer);
            importer->exec(QStringLiteral("insert into FYLXTab values (?)"), {QStringLiteral("学费")});
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            tx.commit();
        });
        // Spins until the other thread holds its transaction, so the insert below really meets it.
        while (!holding)
            std::this_thread::yield();
        try {
            // This insert must wait for the other commit instead of throwing. On a throw the
            // thread is joined before QFAIL returns, because destroying a joinable std::thread
            // calls std::terminate.
            dir.db().exec(QStringLiteral("insert into FYLXTab values (?)"), {QStringLiteral("住宿费")});
        } catch (const DbError &e) {
            other.join();
            QFAIL(qPrintable(e.fullText()));
        }
        other.join();
        QCOMPARE(dir.db().count(QStringLiteral("FYLXTab")), 2);
    }

    // Another program holding the file: an open waits for it like any
    // statement (a passing lock once read as a wrong password), and a lock
    // that outlasts the wait is named as such; a write then says that
    // nothing was changed, and indeed nothing was.
    void anotherProgramsLockIsWaitedForThenNamed()
    {
        SKIP_ON_SERVER();
        testing::ProgramDir dir;
        const QString path = dir.db().path();
        // Each writer opens its own connection, takes an exclusive lock, inserts one row, holds
        // the lock for holdMs and rolls back, so nothing it writes stays.
        auto writer = [&](int holdMs, std::atomic<bool> &holding) {
            return std::thread([path, holdMs, &holding] {
                auto importer = Database::open(path);
                importer->exec(QStringLiteral("begin exclusive"));
                importer->exec(QStringLiteral("insert into FYLXTab values (?)"), {QStringLiteral("导入中")});
                holding = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                importer->exec(QStringLiteral("rollback"));
            });
        };

        std::atomic<bool> holding{false};
        std::thread brief = writer(300, holding);
        while (!holding)
            std::this_thread::yield();
        try {
            // The open meets the 300 ms lock, waits it out and then reads the single user.
            QCOMPARE(Database::open(path)->count(QStringLiteral("UserTab")), 1);
        } catch (const DbError &e) {
            brief.join();
            QFAIL(qPrintable(e.fullText()));
        }
        brief.join();

        // Shortens the wait to 150 ms so that the 1500 ms lock outlasts it; the wait is set back
        // to 5000 once the thread is joined.
        data::setOtherProgramWait(150);
        holding = false;
        std::thread longer = writer(1500, holding);
        while (!holding)
            std::this_thread::yield();
        QString openText, writeText;
        try {
            Database::open(path);
        } catch (const DbError &e) {
            openText = e.userMessage();
        }
        longer.join();
        data::setOtherProgramWait(5000);
        // The message must name the other program's write and must not mention the password.
        QVERIFY2(openText.contains(QStringLiteral("另一个程序正在写入")) && !openText.contains(QStringLiteral("密码")), qPrintable(openText));

        // A write meeting a long transaction (begun after the open).
        data::setOtherProgramWait(150);
        // Closing and reopening the database before the third writer starts means its transaction
        // begins after this open.
        dir.closeDb();
        QCOMPARE(dir.db().count(QStringLiteral("FYLXTab")), 0);
        holding = false;
        std::thread third = writer(1500, holding);
        while (!holding)
            std::this_thread::yield();
        try {
            dir.db().exec(QStringLiteral("insert into FYLXTab values (?)"), {QStringLiteral("住宿费")});
        } catch (const DbError &e) {
            writeText = e.userMessage();
        }
        third.join();
        data::setOtherProgramWait(5000);
        // The write fails with the other-program text, and the count of 0 shows that nothing was
        // written.
        QCOMPARE(writeText, data::otherProgramWritingText());
        QCOMPARE(dir.db().count(QStringLiteral("FYLXTab")), 0);
    }

    void schemaAndFirstUser()
    {
        testing::ProgramDir dir;
        // 51 permission flags, and UserTab has 53 columns.
        QCOMPARE(int(data::schema::permissionFlags().size()), 51);
        const QStringList cols = dir.db().columnsOf(QStringLiteral("UserTab"));
        QCOMPARE(cols.size(), 53);
        QCOMPARE(cols.at(2), QStringLiteral("D_Bjzj"));
        QCOMPARE(cols.at(52), QStringLiteral("D_Bjfysz"));
        QCOMPARE(dir.db().columnsOf(QStringLiteral("CJTab")).at(6), QStringLiteral("C_Fs"));
        auto users = dir.db().query(QStringLiteral("select * from UserTab"));
        QCOMPARE(users.size(), 1);
        // The first user's password is not stored as typed, and it verifies only with exactly the
        // same case.
        QVERIFY(users.text(QStringLiteral("D_PassWord")) != QStringLiteral("admin"));
        QVERIFY(data::verifyPassword(QStringLiteral("admin"), users.text(QStringLiteral("D_PassWord"))));
        QVERIFY(!data::verifyPassword(QStringLiteral("Admin"), users.text(QStringLiteral("D_PassWord"))));
        QCOMPARE(users.text(QStringLiteral("D_Bjfysz")), QStringLiteral("2"));
        // The template database has the data tables but no UserTab.
        auto templ = Database::open(dir.path() + QStringLiteral("NullDataBase/Kolvane.mdb"));
        QVERIFY(templ->hasTable(QStringLiteral("ZxdkTab")));
        QVERIFY(!templ->hasTable(QStringLiteral("UserTab")));
    }

    void liveDatabaseIsNotOverwrittenUnlessAsked()
    {
        testing::ProgramDir dir;
        dir.db().exec(QStringLiteral("insert into FYLXTab values ('keep')"));
        dir.closeDb();
        const QString live = dir.path() + QStringLiteral("database/Kolvane.mdb");
        // With overwrite false, creating the live database over an existing file throws, and the
        // row stored earlier survives.
        QVERIFY_THROWS_EXCEPTION(DbError, data::createLiveDatabase(live, QStringLiteral("a"), QStringLiteral("b"), false));
        QCOMPARE(dir.db().count(QStringLiteral("FYLXTab")), 1);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(DataLayerTest)
#include "test_data_layer.moc"
