// Backup and restore of the live database: the copy engine and the two screens.
#include "data/backup.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/setup.h"
#include "data/transfer.h"
#include "screens/screenregistry.h"
#include "shell/systemscreens.h"
#include "tests/support/testsupport.h"
#include "tests/support/screendriver.h"
#include "screens/environment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include "shell/exitdialog.h"
#include "shell/programend.h"

using data::Database;
using data::DbError;

namespace {

using testing::child;
using testing::openScreen;

// Puts rows into every table (one more in each later table), so that a
// copy that loses or mixes up a table shows in the counts.
void fillEveryTable(Database &db)
{
    data::Transaction tx(db);
    int n = 1;
    for (const auto &table : data::schema::tables()) {
        auto set = data::RecordSet::openTable(db, table.name);
        for (int i = 0; i < n; ++i)
            set.insert({{table.columns.front().name, QStringLiteral("行%1").arg(i)}});
        ++n;
    }
    tx.commit();
}

QMap<QString, qint64> rowCounts(Database &db)
{
    QMap<QString, qint64> counts;
    for (const auto &table : data::schema::tables())
        counts[table.name] = db.count(table.name);
    return counts;
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList allTables()
{
    QStringList names;
    for (const auto &t : data::schema::tables())
        names << t.name;
    return names;
}

QStringList filesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

// Enough archive rows for the file to span a few hundred pages.
void fillManyPages(Database &db)
{
    data::Transaction tx(db);
    auto set = data::RecordSet::openTable(db, QStringLiteral("DanganTab"));
    for (int i = 0; i < 400; ++i)
        set.insert({{QStringLiteral("D_Nj"), QStringLiteral("2004级")},
                    {QStringLiteral("D_Xh"), QString::number(100000 + i)},
                    {QStringLiteral("D_Addr"), QStringLiteral("北京市海淀区中关村大街%1号院").arg(i)}});
    tx.commit();
}

// Overwrites one 1 KiB page of a closed database file with junk, as a bad
// sector or a torn write would: "middle" or "last".
void damagePage(const QString &path, const QString &which)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 pages = f.size() / 1024;
    QVERIFY(pages > 20);
    f.seek((which == QLatin1String("last") ? pages - 1 : pages / 2) * 1024);
    f.write(QByteArray(1024, '\x5a'));
}

// Another program's connection to the live database, as the import tool holds it.
std::unique_ptr<Database> otherProgram() { return Database::open(data::liveDatabasePath()); }

// A hang fails the test instead of blocking the suite (the copies once
// spun forever on a damaged page).
struct HangGuard {
    HangGuard() { ::alarm(120); }
    ~HangGuard() { ::alarm(0); }
};



QStringList textsOf(const testing::MessageRecorder &messages)
{
    QStringList texts;
    for (const auto &m : messages.messages)
        texts << m.text;
    return texts;
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void backupThenRestoreKeepsEveryTable()
    {
        testing::ProgramDir dir;
        fillEveryTable(dir.db());
        const auto before = rowCounts(dir.db());

        const QString target = dir.path() + QStringLiteral("新文件夹/深一层/副本.mdb"); // folders do not exist yet
        QList<int> steps;
        data::backupDatabase(dir.db(), target, [&](int p) { steps << p; });
        QCOMPARE(steps.first(), 0);
        QCOMPARE(steps.last(), 100);
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        // The copy carries the key: it is no plain file and opens only with the password.
        QFile raw(target);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.read(16).startsWith("SQLite format 3"));
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(target, QStringLiteral("another key")));
        QCOMPARE(filesIn(QFileInfo(target).absolutePath()), QStringList{QStringLiteral("副本.mdb")}); // no temporary left

        // Change the live data, then restore the copy over it.
        dir.db().exec(QStringLiteral("delete from ClassTab"));
        data::addUser(dir.db(), QStringLiteral("后来的人"), QStringLiteral("x"), {});
        const auto changed = rowCounts(dir.db());
        const QString kept = data::restoreDatabase(dir.db(), target);

        QCOMPARE(rowCounts(dir.db()), before); // the same connection now reads the restored file
        QVERIFY(kept.startsWith(data::backupDir()));
        auto keptDb = Database::open(kept);
        QCOMPARE(rowCounts(*keptDb), changed); // the replaced data were kept first
        QCOMPARE(filesIn(dir.path() + QStringLiteral("database")), QStringList{QStringLiteral("Kolvane.mdb")});
    }

    // Backups of the earlier version have 1 KiB pages, newer files 4 KiB
    // ones, and a live database of the earlier version keeps its 1 KiB: a
    // backup has the live database's page size, a restore from either size
    // lands in the live database (which keeps its size and stays readable
    // by a fresh open), and the replaced data are kept.
    void backupAndRestoreAcrossPageSizes_data()
    {
        QTest::addColumn<int>("livePageSize");
        QTest::addColumn<int>("sourcePageSize");
        QTest::newRow("earlier backup into a new database") << 4096 << 1024;
        QTest::newRow("new backup into an earlier database") << 1024 << 4096;
        QTest::newRow("earlier backup into an earlier database") << 1024 << 1024;
    }
    void backupAndRestoreAcrossPageSizes()
    {
        QFETCH(int, livePageSize);
        QFETCH(int, sourcePageSize);
        testing::ProgramDir dir;
        if (livePageSize == 1024) {
            dir.closeDb();
            testing::createEarlierPageSizeDatabase(data::liveDatabasePath(), allTables());
        }
        fillEveryTable(dir.db());
        fillManyPages(dir.db());
        const auto liveCounts = rowCounts(dir.db());

        const QString source = dir.path() + QStringLiteral("来源.mdb");
        {
            auto other = sourcePageSize == 1024 ? testing::createEarlierPageSizeDatabase(source, allTables()) : Database::create(source);
            if (sourcePageSize == 4096)
                data::schema::createTables(*other, allTables());
            fillEveryTable(*other);
            fillEveryTable(*other);
        }
        const auto sourceCounts = rowCounts(*Database::open(source));

        data::backupDatabase(dir.db(), data::defaultBackupPath());
        auto backup = Database::open(data::defaultBackupPath());
        QCOMPARE(backup->scalar(QStringLiteral("pragma cipher_page_size")).toInt(), livePageSize);
        QCOMPARE(rowCounts(*backup), liveCounts);

        const QString kept = data::restoreDatabase(dir.db(), source);
        QCOMPARE(rowCounts(dir.db()), sourceCounts);
        QCOMPARE(rowCounts(*Database::open(kept)), liveCounts);
        auto fresh = Database::open(data::liveDatabasePath());
        QCOMPARE(fresh->scalar(QStringLiteral("pragma cipher_page_size")).toInt(), livePageSize);
        QCOMPARE(fresh->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(rowCounts(*fresh), sourceCounts);
        QCOMPARE(fresh->scalar(QStringLiteral("pragma user_version")).toInt(), 1);
        QCOMPARE(filesIn(data::backupDir()).size(), 2); // the backup and the kept copy, no temporary file
        // The backup of the earlier size restores back in turn.
        data::restoreDatabase(dir.db(), data::defaultBackupPath());
        QCOMPARE(rowCounts(dir.db()), liveCounts);
    }

    void backupReplacesAnExistingTarget()
    {
        testing::ProgramDir dir;
        QDir().mkpath(data::backupDir());
        QFile old(data::defaultBackupPath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();
        data::backupDatabase(dir.db(), data::defaultBackupPath());
        auto copy = Database::open(data::defaultBackupPath());
        QCOMPARE(copy->count(QStringLiteral("UserTab")), 1);
    }

    void refusedTargetIsAnError_data()
    {
        QTest::addColumn<QString>("relativeTarget");
        QTest::newRow("target is a folder") << "database";
        QTest::newRow("folder below a file") << "database/Kolvane.mdb/x.mdb";
        QTest::newRow("the live file itself") << "database/Kolvane.mdb";
    }
    void refusedTargetIsAnError()
    {
        QFETCH(QString, relativeTarget);
        testing::ProgramDir dir;
        const QByteArray live = fileHash(data::liveDatabasePath());
        QVERIFY_THROWS_EXCEPTION(DbError, data::backupDatabase(dir.db(), dir.path() + relativeTarget));
        QCOMPARE(fileHash(data::liveDatabasePath()), live);
        QCOMPARE(dir.db().count(QStringLiteral("UserTab")), 1);
    }

    void restoreRefusesWhatIsNoDatabaseOfTheSystem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("another key") << "key";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("database without the tables") << "template";
        QTest::newRow("plain database") << "plain";
        QTest::newRow("damaged page") << "damaged";
    }
    void restoreRefusesWhatIsNoDatabaseOfTheSystem()
    {
        QFETCH(QString, kind);
        testing::ProgramDir dir;
        fillEveryTable(dir.db());
        const auto before = rowCounts(dir.db());
        const QByteArray live = fileHash(data::liveDatabasePath());

        QString source = dir.path() + QStringLiteral("source.mdb");
        if (kind == QLatin1String("text")) {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("这不是数据库\n");
        } else if (kind == QLatin1String("key") || kind == QLatin1String("plain")) {
            // every table of the system, but under another key or none
            auto other = Database::create(source, kind == QLatin1String("key") ? QStringLiteral("not the password") : QString());
            data::schema::createTables(*other, allTables());
        } else if (kind == QLatin1String("template")) {
            source = data::templateDatabasePath();
        } else if (kind == QLatin1String("damaged")) {
            fillManyPages(dir.db());
            data::backupDatabase(dir.db(), source);
            damagePage(source, QStringLiteral("middle"));
        }

        const QByteArray liveNow = fileHash(data::liveDatabasePath());
        const auto countsNow = rowCounts(dir.db());
        HangGuard guard;
        QVERIFY_THROWS_EXCEPTION(DbError, data::restoreDatabase(dir.db(), source));
        if (kind == QLatin1String("damaged")) {
            try {
                data::restoreDatabase(dir.db(), source);
            } catch (const DbError &e) {
                QVERIFY2(e.userMessage().contains(QStringLiteral("已损坏")) && e.userMessage().contains(QStringLiteral("保持不变")),
                         qPrintable(e.userMessage()));
            }
            QCOMPARE(fileHash(data::liveDatabasePath()), liveNow);
            QCOMPARE(rowCounts(dir.db()), countsNow);
            return;
        }
        QCOMPARE(fileHash(data::liveDatabasePath()), live);
        QCOMPARE(rowCounts(dir.db()), before);
        QVERIFY(filesIn(data::backupDir()).isEmpty()); // nothing was replaced, so nothing was kept
    }

    void backupScreenShowsTheTargetThenCopies()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        auto screen = openScreen(dir, "TSjbfFrm");
        QCOMPARE(screen->windowTitle(), QStringLiteral("数据库备份"));
        child<QPushButton>(screen.get(), "Button2")->click(); // empty path box: the default backup file

        QCOMPARE(messages.messages.size(), 2);
        QCOMPARE(messages.messages.at(0).kind, ui::MessageKind::Plain);
        QCOMPARE(messages.messages.at(0).text, data::defaultBackupPath());
        QCOMPARE(messages.messages.at(0).caption, QStringLiteral("Tuvarin（高校版） V2.01"));
        QCOMPARE(messages.lastText(), QStringLiteral("数据备份成功!"));
        QCOMPARE(messages.lastCaption(), QStringLiteral("数据备份提示"));
        QCOMPARE(child<QProgressBar>(screen.get(), "ProgressBar1")->value(), 100);
        QCOMPARE(Database::open(data::defaultBackupPath())->count(QStringLiteral("UserTab")), 1);
    }

    // "取消" while another program holds the database: once it lets go, the
    // copy stops at its next step. A cancelled backup leaves the earlier
    // backup as it was and no temporary file; a cancelled restore rolls back
    // and leaves the live data as they were.
    void cancelledCopyChangesNothing_data()
    {
        QTest::addColumn<QString>("screenClass");
        QTest::addColumn<QString>("told");
        QTest::newRow("backup") << "TSjbfFrm" << "数据备份已取消，备份文件没有改变。";
        QTest::newRow("restore") << "TSjhfFrm" << "数据恢复已取消，正在使用的数据没有改变。";
    }

    void cancelledCopyChangesNothing()
    {
        QFETCH(QString, screenClass);
        QFETCH(QString, told);
        HangGuard guard;
        testing::ProgramDir dir;
        fillManyPages(dir.db());
        const QString copyPath = dir.path() + QStringLiteral("副本/Ret.mdb");
        data::backupDatabase(dir.db(), copyPath);
        dir.db().exec(QStringLiteral("delete from DanganTab where rowid % 2 = 0"));
        const auto live = rowCounts(dir.db());
        const QByteArray earlierBackup = fileHash(copyPath);

        testing::MessageRecorder messages;
        auto screen = openScreen(dir, screenClass);
        child<QLineEdit>(screen.get(), "Edit1")->setText(copyPath);
        auto other = otherProgram();
        if (screenClass == QLatin1String("TSjbfFrm")) {
            testing::holdTable(*other, QStringLiteral("DanganTab")); // the backup cannot even read
        } else {
            other->begin(); // the restore cannot write
            other->exec(QStringLiteral("insert into ClassTab (D_Nj, D_Bj) values ('导入的', '一班')"));
        }
        testing::LongWorkCanceller canceller([&] { other.reset(); });
        child<QPushButton>(screen.get(), "Button2")->click();

        QVERIFY(canceller.pressed);
        QCOMPARE(canceller.caption, screen->windowTitle());
        QCOMPARE(messages.lastText(), told);
        QCOMPARE(child<QProgressBar>(screen.get(), "ProgressBar1")->value(), 0);
        QCOMPARE(rowCounts(dir.db()), live);
        QCOMPARE(fileHash(copyPath), earlierBackup);
        QCOMPARE(filesIn(dir.path() + QStringLiteral("副本/")), QStringList{QStringLiteral("Ret.mdb")});
    }

    void fileDialogsFillThePathBox_data()
    {
        QTest::addColumn<QString>("screenClass");
        QTest::addColumn<QString>("filter");
        QTest::newRow("backup saves anywhere") << "TSjbfFrm" << "*.* (*)";
        QTest::newRow("restore opens .mdb files") << "TSjhfFrm" << "*.mdb (*.mdb)";
    }
    void fileDialogsFillThePathBox()
    {
        QFETCH(QString, screenClass);
        QFETCH(QString, filter);
        testing::ProgramDir dir;
        testing::DesktopRecorder desktop;
        auto screen = openScreen(dir, qPrintable(screenClass));
        auto *path = child<QLineEdit>(screen.get(), "Edit1");
        desktop.openAnswers << QStringLiteral("/备份/一.mdb");
        desktop.saveAnswers << QStringLiteral("/备份/一.mdb");
        child<QPushButton>(screen.get(), "Button1")->click();
        QCOMPARE(desktop.lastFilter, filter);
        if (screenClass == "TSjbfFrm") // an existing backup file is replaced without a question
            QCOMPARE(desktop.lastExisting, ui::ExistingFile::ReplaceSilently);
        QCOMPARE(path->text(), QStringLiteral("/备份/一.mdb"));
        child<QPushButton>(screen.get(), "Button1")->click(); // cancelled: the box keeps its text
        QCOMPARE(path->text(), QStringLiteral("/备份/一.mdb"));
    }

    void failedCopyIsReportedNotCelebrated_data()
    {
        QTest::addColumn<QString>("screenClass");
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("success");
        QTest::newRow("backup into a folder") << "TSjbfFrm" << "database" << "数据备份成功!";
        QTest::newRow("restore from a missing file") << "TSjhfFrm" << "nowhere.mdb" << "数据恢复成功!";
        QTest::newRow("restore from the empty default") << "TSjhfFrm" << "" << "数据恢复成功!";
        QTest::newRow("restore from the template") << "TSjhfFrm" << "NullDataBase/Kolvane.mdb" << "数据恢复成功!";
    }
    void failedCopyIsReportedNotCelebrated()
    {
        QFETCH(QString, screenClass);
        QFETCH(QString, relativePath);
        QFETCH(QString, success);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        fillEveryTable(dir.db());
        const auto before = rowCounts(dir.db());
        auto screen = openScreen(dir, qPrintable(screenClass));
        if (!relativePath.isEmpty())
            child<QLineEdit>(screen.get(), "Edit1")->setText(dir.path() + relativePath);
        child<QPushButton>(screen.get(), "Button2")->click();
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QVERIFY(!textsOf(messages).contains(success));
        QCOMPARE(rowCounts(dir.db()), before);
    }

    void screensGrowFromTheirCentre_data()
    {
        QTest::addColumn<QString>("screenClass");
        QTest::newRow("backup") << "TSjbfFrm";
        QTest::newRow("restore") << "TSjhfFrm";
    }
    void screensGrowFromTheirCentre()
    {
        QFETCH(QString, screenClass);
        testing::ProgramDir dir;
        auto screen = openScreen(dir, qPrintable(screenClass));
        screen->move(200, 150);
        const QRect full(QPoint(200, 150), QSize(509, 142));
        ui::setAnimationsEnabled(true);
        screen->show();
        ui::setAnimationsEnabled(false);
        QTest::qWait(300);
        const QRect growing = screen->geometry();
        QVERIFY2(growing.width() < 509 && growing.height() < 142, qPrintable(QStringLiteral("%1x%2").arg(growing.width()).arg(growing.height())));
        QVERIFY2((growing.center() - full.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("centre %1,%2").arg(growing.center().x()).arg(growing.center().y())));
        QTRY_COMPARE(screen->geometry(), full);
        QCOMPARE(screen->minimumSize(), QSize(509, 142));
    }

    void restoreScreenReplacesTheLiveData()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        fillEveryTable(dir.db());
        const auto before = rowCounts(dir.db());
        data::backupDatabase(dir.db(), dir.path() + QStringLiteral("选的/副本.mdb"));
        dir.db().exec(QStringLiteral("delete from DanganTab"));

        auto screen = openScreen(dir, "TSjhfFrm");
        QCOMPARE(screen->windowTitle(), QStringLiteral("数据库恢复"));
        child<QLineEdit>(screen.get(), "Edit1")->setText(dir.path() + QStringLiteral("选的/副本.mdb"));
        child<QPushButton>(screen.get(), "Button2")->click();
        QCOMPARE(textsOf(messages), QStringList{QStringLiteral("数据恢复成功!")}); // no target box before a restore
        QCOMPARE(messages.lastCaption(), QStringLiteral("数据恢复提示"));
        QCOMPARE(child<QProgressBar>(screen.get(), "ProgressBar1")->value(), 100);
        QCOMPARE(rowCounts(dir.db()), before); // the shared connection reads the restored file
        QCOMPARE(filesIn(data::backupDir()).size(), 1); // the replaced data kept as a dated copy
    }
    // A database with one damaged page never becomes a backup: each way of
    // backing up ends (no endless copy), says the file is damaged, keeps the
    // previous backup byte for byte, leaves no temporary file, and the
    // program goes on.
    void damagedDatabaseNeverReplacesAGoodBackup_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("route");
        QTest::newRow("middle page, exit dialog") << "middle" << "exit";
        QTest::newRow("last page, exit dialog") << "last" << "exit";
        QTest::newRow("middle page, backup screen") << "middle" << "screen";
        QTest::newRow("last page, backup screen") << "last" << "screen";
    }
    void damagedDatabaseNeverReplacesAGoodBackup()
    {
        QFETCH(QString, page);
        QFETCH(QString, route);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        fillManyPages(dir.db());
        data::backupDatabase(dir.db(), data::defaultBackupPath());
        const QByteArray good = fileHash(data::defaultBackupPath());
        dir.closeDb();
        damagePage(data::liveDatabasePath(), page);

        HangGuard guard;
        int ends = 0;
        shell::setProgramEnd([&] { ++ends; });
        if (route == QLatin1String("exit")) {
            shell::ExitDialog exitDialog(dir.context());
            child<QPushButton>(&exitDialog, "Button1")->click();
            QCOMPARE(exitDialog.result(), int(QDialog::Rejected)); // still open: nobody leaves believing in a backup
        } else {
            auto screen = openScreen(dir, "TSjbfFrm");
            child<QPushButton>(screen.get(), "Button2")->click();
            QVERIFY(!textsOf(messages).contains(QStringLiteral("数据备份成功!")));
        }
        shell::setProgramEnd({});
        QCOMPARE(ends, 0);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QVERIFY2(messages.lastText().contains(QStringLiteral("数据库文件已损坏"))
                     && messages.lastText().contains(QStringLiteral("原来的备份文件没有被替换")),
                 qPrintable(messages.lastText()));
        QCOMPARE(fileHash(data::defaultBackupPath()), good);
        QCOMPARE(filesIn(data::backupDir()), QStringList{QStringLiteral("Ret.mdb")});
        QCOMPARE(dir.db().count(QStringLiteral("UserTab")), 1); // the store still answers
    }

    // The way out of a damaged live database is a restore from a good copy;
    // the damaged file is kept as it was.
    void restoreReplacesADamagedLiveDatabase()
    {
        testing::ProgramDir dir;
        fillManyPages(dir.db());
        const auto before = rowCounts(dir.db());
        const QString good = dir.path() + QStringLiteral("good.mdb");
        data::backupDatabase(dir.db(), good);
        dir.closeDb();
        damagePage(data::liveDatabasePath(), QStringLiteral("middle"));
        const QByteArray damaged = fileHash(data::liveDatabasePath());

        HangGuard guard;
        QString kept;
        try {
            kept = data::restoreDatabase(dir.db(), good);
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.fullText()));
        }
        QCOMPARE(rowCounts(dir.db()), before);
        QCOMPARE(fileHash(kept), damaged);
        QCOMPARE(Database::open(data::liveDatabasePath())->scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    }

    // Another program writing to the live database (the import tool) is
    // never robbed of its work by a restore: while it holds its transaction
    // the restore waits and then refuses, changing nothing; once it has
    // committed, its rows are in the kept copy; and a connection it keeps
    // open reads and writes the restored file, not a replaced one.
    void restoreTakesTheLiveDatabasesLock()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        fillEveryTable(dir.db());
        const auto before = rowCounts(dir.db());
        const QString source = dir.path() + QStringLiteral("source.mdb");
        data::backupDatabase(dir.db(), source);
        data::setOtherProgramWait(200);

        auto importer = otherProgram();
        importer->begin();
        importer->exec(QStringLiteral("insert into ClassTab (D_Nj, D_Bj) values ('导入的', '一班')"));
        auto screen = openScreen(dir, "TSjhfFrm");
        child<QLineEdit>(screen.get(), "Edit1")->setText(source);
        child<QPushButton>(screen.get(), "Button2")->click();
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QVERIFY2(messages.lastText().contains(QStringLiteral("另一个程序")) && messages.lastText().contains(QStringLiteral("保持不变")),
                 qPrintable(messages.lastText()));
        importer->commit(); // the import reports success ...
        QCOMPARE(dir.db().count(QStringLiteral("ClassTab"), QStringLiteral("D_Nj='导入的'")), 1); // ... and its row is there

        const QString kept = data::restoreDatabase(dir.db(), source);
        QCOMPARE(Database::open(kept)->count(QStringLiteral("ClassTab"), QStringLiteral("D_Nj='导入的'")), 1);
        QCOMPARE(rowCounts(dir.db()), before);
        QCOMPARE(rowCounts(*importer), before); // the other program's open connection sees the restored file
        importer->exec(QStringLiteral("insert into ClassTab (D_Nj, D_Bj) values ('之后的', '二班')"));
        QCOMPARE(dir.db().count(QStringLiteral("ClassTab"), QStringLiteral("D_Nj='之后的'")), 1);
        data::setOtherProgramWait(5000);
    }

    // Temporary copies: a failed export removes its temporary file and the
    // journal beside it; leftovers of a killed run are removed the next time
    // the same copy runs, and nothing else is touched.
    void temporaryFilesDoNotOutliveTheirRun()
    {
        testing::ProgramDir dir;
        fillEveryTable(dir.db());
        // A template whose archive table takes no grade longer than one
        // character: the export fails after it has begun writing.
        dir.closeDb();
        QFile::remove(data::templateDatabasePath());
        {
            auto narrow = Database::create(data::templateDatabasePath());
            QStringList others;
            for (const auto &set : data::transfer::sets())
                if (set.table != QLatin1String("DanganTab"))
                    others << set.table;
            data::schema::createTables(*narrow, others);
            narrow->exec(QStringLiteral("create table DanganTab (D_Nj TEXT CHECK (length(D_Nj) <= 1), D_Class, D_Xh, D_Name, D_Sex, D_Mz, D_Jg, "
                                        "D_Addr, D_Yzbm, D_Telphone, D_Bz, D_Birthday, D_Rsdate)"));
        }
        dir.db().exec(QStringLiteral("insert into DanganTab (D_Nj) values ('2004级')"));
        const QString folder = dir.path() + QStringLiteral("导出/");
        QDir().mkpath(folder);
        const QString destination = folder + QStringLiteral("Kolvane.mdb");
        QFile previous(destination);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("an earlier export");
        previous.close();
        QVERIFY_THROWS_EXCEPTION(DbError, data::transfer::exportToFile(data::liveDatabasePath(), destination, true, {1, 2}));
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("Kolvane.mdb")});

        // Leftovers of a killed backup beside the default backup file.
        QDir().mkpath(data::backupDir());
        const QStringList leftovers{QStringLiteral(".Ret.mdb.AbC123"), QStringLiteral(".Ret.mdb.AbC123-journal"),
                                    QStringLiteral(".Ret.mdb.zz99ZZ")};
        const QStringList unrelated{QStringLiteral(".Ret.mdb.keep"), QStringLiteral("Ret.mdb.AbC123"), QStringLiteral("说明.txt"),
                                    QStringLiteral(".Ret.mdb.Held01")};
        for (const QString &name : leftovers + unrelated) {
            QFile f(data::backupDir() + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // A copy still running in another program holds its temporary file.
        const int held = ::open(QFile::encodeName(data::backupDir() + QStringLiteral(".Ret.mdb.Held01")).constData(), O_RDONLY);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        data::backupDatabase(dir.db(), data::defaultBackupPath());
        ::close(held);
        QStringList expected = unrelated;
        expected << QStringLiteral("Ret.mdb");
        expected.sort();
        QStringList present = filesIn(data::backupDir());
        present.sort();
        QCOMPARE(present, expected);
    }
};

QTEST_MAIN(BackupTest)
#include "test_backup.moc"
