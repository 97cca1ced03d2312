// A school on a PostgreSQL server: backups that restore across the two
// stores, and clear words when the server cannot be used. Runs when a test
// server is named (TUVARIN_TEST_SERVER, TUVARIN_TEST_SERVER_PASSWORD).
#include "data/backup.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/server/serverstore.h"
#include "data/setup.h"
#include "data/storelocation.h"
#include "data/transfer.h"
#include "data/query.h"
#include "modules/registermodules.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace data;

namespace {

QString server() { return QString::fromUtf8(qgetenv("TUVARIN_TEST_SERVER")); }
QString password() { return QString::fromUtf8(qgetenv("TUVARIN_TEST_SERVER_PASSWORD")); }

// Every table's rows as the operator reads them, in stored order.
QList<QStringList> schoolRows(Database &db)
{
    QList<QStringList> out;
    for (const TableDef &t : schema::tables()) {
        const RecordSet set = RecordSet::openTable(db, t.name);
        for (int r = 0; r < set.size(); ++r) {
            QStringList row{t.name};
            for (const auto &c : t.columns) {
                const QVariant v = set.value(r, c.name);
                row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << row;
        }
    }
    return out;
}

void addStudents(Database &db, const QStringList &names)
{
    auto set = RecordSet::openTable(db, QStringLiteral("DanganTab"));
    for (const QString &name : names)
        set.insert({{QStringLiteral("D_Nj"), QStringLiteral("2024级")},
                    {QStringLiteral("D_Class"), QStringLiteral("计算机1班")},
                    {QStringLiteral("D_Name"), name},
                    {QStringLiteral("D_Birthday"), QDate(2006, 2, 28)},
                    {QStringLiteral("D_Bz"), QStringLiteral("O'Brien \"引号\"")}});
    auto grades = RecordSet::openTable(db, QStringLiteral("CJTab"));
    grades.insert({{QStringLiteral("C_Name"), names.value(0)}, {QStringLiteral("C_Fs"), QStringLiteral("95")}});
}

// A record file (the template's tables) to transfer from.
std::unique_ptr<Database> recordFile(const QTemporaryDir &tmp)
{
    const QString path = tmp.filePath(QStringLiteral("source.mdb"));
    createTemplateDatabase(path, true);
    return Database::open(path);
}

} // namespace

class ServerStoreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (server().isEmpty())
            QSKIP("no test server named (TUVARIN_TEST_SERVER)");
        qputenv("TUVARIN_TEST_STORE", "server");
        modules::registerModuleScreens();
    }

    // Two operators on one school: the fee desk adds a payment on its own
    // connection while the other operator's query screen, open all along,
    // finds it and prints it.
    void paymentAddedAtOneDeskIsQueriedAndPrintedAtAnother()
    {
        testing::ProgramDir dir;
        const QString grade = QStringLiteral("2005级"), klass = QStringLiteral("计算机1班"), term = QStringLiteral("2005年-2006年上学期");
        appendRows(dir.db(), QStringLiteral("ClassTab"), {{{QStringLiteral("D_Nj"), grade}, {QStringLiteral("D_Bj"), klass}}});
        appendRows(dir.db(), QStringLiteral("DanganTab"),
                   {{{QStringLiteral("D_Nj"), grade}, {QStringLiteral("D_Class"), klass}, {QStringLiteral("D_Xh"), QStringLiteral("001")},
                     {QStringLiteral("D_Name"), QStringLiteral("张三")}}});
        appendRows(dir.db(), QStringLiteral("XueFeiTab"),
                   {{{QStringLiteral("X_Nj"), grade}, {QStringLiteral("X_Class"), klass}, {QStringLiteral("X_Xq"), term},
                     {QStringLiteral("X_Fylx"), QStringLiteral("学费")}, {QStringLiteral("X_Xf"), QStringLiteral("3900")}},
                    {{QStringLiteral("X_Nj"), grade}, {QStringLiteral("X_Class"), klass}, {QStringLiteral("X_Xq"), term},
                     {QStringLiteral("X_Fylx"), QStringLiteral("合计")}, {QStringLiteral("X_Xf"), QStringLiteral("3900")}}});
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;

        auto otherDesk = dir.openAnother();
        std::unique_ptr<QDialog> query(ui::createScreen(QStringLiteral("TJfcxFrm"), ui::ScreenContext{otherDesk.get(), QStringLiteral("admin")}, nullptr));
        QVERIFY(query);

        auto add = testing::openScreen(dir, QStringLiteral("TJfzjFrm"), QStringLiteral("老王"));
        const auto choose = [&](const char *box, const QString &text) {
            auto *combo = testing::child<QComboBox>(add.get(), QString::fromLatin1(box));
            const int i = combo->findText(text);
            QVERIFY2(i >= 0, qPrintable(text));
            combo->setCurrentIndex(i);
            emit combo->activated(i);
        };
        choose("ComboBox1", term);
        choose("ComboBox2", grade);
        choose("ComboBox3", klass);
        testing::child<QLineEdit>(add.get(), QStringLiteral("Edit1"))->setText(QStringLiteral("张三"));
        testing::child<QLineEdit>(add.get(), QStringLiteral("Edit2"))->setText(QStringLiteral("001"));
        testing::child<QLineEdit>(add.get(), QStringLiteral("Edit5"))->setText(QStringLiteral("3800"));
        testing::press(add.get(), QStringLiteral("Button1"));
        QCOMPARE(messages.lastText(), QStringLiteral("学生交费信息增加成功！"));

        auto *kinds = testing::child<QComboBox>(query.get(), QStringLiteral("ComboBox1"));
        kinds->setCurrentIndex(kinds->findText(QStringLiteral("按操作员查询")));
        testing::child<QLineEdit>(query.get(), QStringLiteral("Edit1"))->setText(QStringLiteral("老王"));
        testing::press(query.get(), QStringLiteral("Button1"));
        auto *grid = testing::child<QTableView>(query.get(), QStringLiteral("DBGrid1"));
        QCOMPARE(testing::column(grid, QStringLiteral("学号")), QStringList{QStringLiteral("001")});
        testing::press(query.get(), QStringLiteral("Button3"));
        testing::XlsxSheet sheet;
        QVERIFY(testing::readXlsx(desktop.opened.value(0).toLocalFile(), &sheet));
        const QStringList printed = sheet.row(sheet.lastRow());
        QCOMPARE(printed.mid(0, 8), (QStringList{grade, klass, QStringLiteral("张三"), QStringLiteral("001"), term, QStringLiteral("3900"),
                                                 QStringLiteral("100"), QStringLiteral("100")}));
    }

    // Server → backup file → a file school, and a file school's backup → the server.
    void backupsRestoreAcrossTheStores()
    {
        testing::ProgramDir dir;
        Database &onServer = dir.db();
        QCOMPARE(onServer.kind(), StoreKind::Server);
        addStudents(onServer, {QStringLiteral("张三"), QStringLiteral("李四")});
        const QList<QStringList> before = schoolRows(onServer);

        const QString backup = dir.path() + QStringLiteral("backupdata/server.mdb");
        QList<int> steps;
        backupDatabase(onServer, backup, [&](int p) { steps << p; });
        QCOMPARE(steps.last(), 100);
        verifyDatabaseFile(backup);
        QCOMPARE(QFileInfo(backup).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());

        // Into the file school on this desk: the same rows.
        auto file = Database::open(liveDatabasePath());
        restoreDatabase(*file, backup);
        file->reopen();
        QCOMPARE(schoolRows(*file), before);

        // The server changes; its backup put back restores it, keeping what it held as a dated copy.
        addStudents(onServer, {QStringLiteral("王五")});
        const QList<QStringList> changed = schoolRows(onServer);
        const QString kept = restoreDatabase(onServer, backup);
        QCOMPARE(schoolRows(onServer), before);
        auto keptFile = Database::open(kept);
        QCOMPARE(schoolRows(*keptFile), changed);

        // A file school's own backup goes onto the server.
        addStudents(*file, {QStringLiteral("赵六")});
        const QString fileBackup = dir.path() + QStringLiteral("backupdata/file.mdb");
        backupDatabase(*file, fileBackup);
        restoreDatabase(onServer, fileBackup);
        QCOMPARE(schoolRows(onServer), schoolRows(*file));
    }

    void restoreOfABadFileLeavesTheServerAlone()
    {
        testing::ProgramDir dir;
        addStudents(dir.db(), {QStringLiteral("张三")});
        const QList<QStringList> before = schoolRows(dir.db());
        const QString notADatabase = dir.path() + QStringLiteral("x.mdb");
        QFile f(notADatabase);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database at all");
        f.close();
        QVERIFY_THROWS_EXCEPTION(DbError, restoreDatabase(dir.db(), notADatabase));
        QCOMPARE(schoolRows(dir.db()), before);
    }

    void serverThatCannotBeUsedIsToldPlainly_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("told");
        QTest::newRow("unreachable") << QStringLiteral("host=127.0.0.1 port=1 dbname=school") << QString()
                                     << QStringLiteral("服务器没有应答");
        QTest::newRow("wrong password") << server() << QStringLiteral("wrong") << QStringLiteral("拒绝了数据库密码");
        QTest::newRow("no such database") << server() + QStringLiteral(" dbname=tuvarin_no_such_school") << password()
                                          << QStringLiteral("没有这个数据库");
        QTest::newRow("no school in it") << server() << password() << QStringLiteral("还没有本系统的数据");
    }
    void serverThatCannotBeUsedIsToldPlainly()
    {
        QFETCH(QString, connection);
        QFETCH(QString, password);
        QFETCH(QString, told);
        try {
            connectServer(connection, password);
            QFAIL("connected");
        } catch (const DbError &e) {
            QVERIFY2(e.userMessage().contains(told), qPrintable(e.userMessage()));
            QVERIFY(!e.userMessage().contains(QStringLiteral("password=")));
        }
    }

    // Every spelling libpq reads a password in; what is left is what libpq
    // reads without it. An unreadable text shows nothing of itself.
    void passwordIsNeverShownWithTheConnection_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no password: as written") << "host=db.school  port=5432 dbname=tuvarin"
                                                 << "host=db.school  port=5432 dbname=tuvarin";
        QTest::newRow("quoted with a space") << "host=db.school port=5432 password='SEC RET' dbname=tuvarin"
                                             << "dbname=tuvarin host=db.school port=5432";
        QTest::newRow("escaped space") << "host=db.school password=SEC\\ RET dbname=tuvarin" << "dbname=tuvarin host=db.school";
        QTest::newRow("escaped quote") << "password='SEC\\'RET' host=db.school" << "host=db.school";
        QTest::newRow("uri user:password@") << "postgresql://office:SECRET@db.school/tuvarin"
                                            << "user=office dbname=tuvarin host=db.school";
        QTest::newRow("uri ?password=") << "postgresql://db.school/tuvarin?password=SECRET&sslmode=disable"
                                        << "dbname=tuvarin host=db.school sslmode=disable";
        QTest::newRow("uri &password=") << "postgres://db.school:5433/tuvarin?sslmode=disable&password=SECRET"
                                        << "dbname=tuvarin host=db.school port=5433 sslmode=disable";
        QTest::newRow("database name holding a uri") << "host=db.school dbname='postgresql://u:SECRET@db.school/t'"
                                                     << "dbname='user=u dbname=t host=db.school' host=db.school";
        QTest::newRow("capitalised: libpq cannot read it") << "host=db.school Password=SECRET" << "";
        QTest::newRow("uri libpq cannot read") << "postgresql://u:SE%zzCRET@db.school/t" << "";
    }
    void passwordIsNeverShownWithTheConnection()
    {
        QFETCH(QString, connection);
        QFETCH(QString, shown);
        QCOMPARE(withoutPassword(connection), shown);
        QCOMPARE(isConnectionText(connection), !shown.isEmpty());
        // Saved in the settings and told in a refusal, it stays without the password.
        testing::ProgramDir dir;
        setStoreLocation({StoreKind::Server, connection});
        QFile ini(settingsIniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("SE"));
        try {
            connectServer(connection.replace(QStringLiteral("db.school"), QStringLiteral("127.0.0.1")), QString());
            QFAIL("connected");
        } catch (const DbError &e) {
            QVERIFY2(!e.userMessage().contains(QStringLiteral("SE")) && !e.reason().contains(QStringLiteral("SE")), qPrintable(e.fullText()));
        }
    }

    // A transfer onto the server larger than a step of reading and a batch
    // of writing: rows present before and rows met twice in the source are
    // skipped across the boundaries, and awkward texts arrive as they were.
    void transferOntoTheServerCrossesStepsAndBatches()
    {
        testing::ProgramDir dir;
        QTemporaryDir tmp;
        auto source = recordFile(tmp);
        constexpr int kDistinct = 4000, kPresent = 150;
        const auto student = [](int i) {
            return QVariantList{QStringLiteral("2005级"), QStringLiteral("计算机1班"), QString::number(2005000 + i), QStringLiteral("学生%1").arg(i),
                                QStringLiteral("备注\t\\N\\\n第二行\r%1").arg(i), i % 3 ? QVariant(QStringLiteral("1987-05-01")) : QVariant()};
        };
        const QString insert = QStringLiteral("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Bz, D_Birthday) values (?,?,?,?,?,?)");
        {
            Transaction tx(*source);
            for (int i = 0; i < 2 * kDistinct; ++i) // the second half repeats the first
                source->exec(insert, student(i % kDistinct));
            tx.commit();
        }
        for (int i = 0; i < kPresent; ++i)
            dir.db().exec(insert, student(i * 7));
        const transfer::Result result = transfer::copySets(*source, dir.db(), {1});
        QCOMPARE(result.read, qint64(2 * kDistinct));
        QCOMPARE(result.added, qint64(kDistinct - kPresent));
        QCOMPARE(dir.db().count(QStringLiteral("DanganTab")), qint64(kDistinct));
        const RecordSet arrived = RecordSet::openTable(dir.db(), QStringLiteral("DanganTab"), {}, {}, QStringLiteral("D_Xh"));
        QCOMPARE(arrived.size(), kDistinct);
        for (int i : {0, 1, 2, 1999, 2000, kDistinct - 1}) {
            const QVariantList row = student(i);
            QCOMPARE(arrived.value(i, QStringLiteral("D_Bz")).toString(), row.at(4).toString());
            QCOMPARE(arrived.value(i, QStringLiteral("D_Birthday")).isNull(), row.at(5).isNull());
        }
    }

    // A value the server refuses in the middle of a batch: nothing of the run stays.
    void refusedRowInABatchLeavesTheServerUnchanged()
    {
        testing::ProgramDir dir;
        QTemporaryDir tmp;
        auto source = recordFile(tmp);
        source->exec(QStringLiteral("drop table JLTab"));
        source->exec(QStringLiteral("create table JLTab (L_Nj, L_Class, L_Xq, L_Name, L_Xh, L_Sex, L_Date, L_Nx, L_Yy)"));
        for (int i = 0; i < 3000; ++i)
            source->exec(QStringLiteral("insert into JLTab (L_Nj, L_Name) values (?, ?)"),
                         {QStringLiteral("2005级"), i == 2500 ? QString(30, QChar(0x5f20)) : QStringLiteral("张%1").arg(i)});
        source->exec(QStringLiteral("insert into DanganTab (D_Nj, D_Name) values ('2005级', '李四')"));
        try {
            transfer::copySets(*source, dir.db(), {1, 4});
            QFAIL("the run went through");
        } catch (const TransferError &e) {
            QVERIFY(e.set());
            QCOMPARE(e.set()->table, QStringLiteral("JLTab"));
            QVERIFY2(e.userMessage().contains(QStringLiteral("L_Name")) || e.userMessage().contains(QStringLiteral("姓名")), qPrintable(e.fullText()));
        }
        QCOMPARE(dir.db().count(QStringLiteral("JLTab")), qint64(0));
        QCOMPARE(dir.db().count(QStringLiteral("DanganTab")), qint64(0));
        QVERIFY(!dir.db().inTransaction());
        // The connection goes on working.
        QCOMPARE(transfer::copySets(*source, dir.db(), {1}).added, qint64(1));
    }
};

QTEST_MAIN(ServerStoreTest)
#include "test_server_store.moc"
