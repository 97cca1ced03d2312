// Backup and restore of the live database: the copy engine and the two screens.
#include "data/backup.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/setup.h"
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
#include <sys/stat.h>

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

    void copiesTakeTheModeOfTheFileTheyReplace()
    {
        testing::ProgramDir dir;
        const mode_t oldMask = ::umask(022);
        const auto mode = [](const QString &path) {
            struct stat st;
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        const QString target = dir.path() + QStringLiteral("新/副本.mdb");
        data::backupDatabase(dir.db(), target);
        QCOMPARE(mode(target), 0644); // a new file as any other, not a private temporary
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0604) == 0);
        data::backupDatabase(dir.db(), target);
        QCOMPARE(mode(target), 0604);
        QVERIFY(::chmod(QFile::encodeName(data::liveDatabasePath()).constData(), 0660) == 0);
        data::restoreDatabase(dir.db(), target);
        QCOMPARE(mode(data::liveDatabasePath()), 0660); // the restored live file keeps its mode
        ::umask(oldMask);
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
        }

        QVERIFY_THROWS_EXCEPTION(DbError, data::restoreDatabase(dir.db(), source));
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
        QCOMPARE(messages.messages.at(0).caption, QStringLiteral("Tuvarin（高校版） V1.0"));
        QCOMPARE(messages.lastText(), QStringLiteral("数据备份成功!"));
        QCOMPARE(messages.lastCaption(), QStringLiteral("数据备份提示"));
        QCOMPARE(child<QProgressBar>(screen.get(), "ProgressBar1")->value(), 100);
        QCOMPARE(Database::open(data::defaultBackupPath())->count(QStringLiteral("UserTab")), 1);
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
};

QTEST_MAIN(BackupTest)
#include "test_backup.moc"
