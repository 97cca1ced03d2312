// An installed copy (programs in <prefix>/bin beside <prefix>/share/tuvarin)
// keeps the school in the operator's XDG data folder and has no default
// administrator; TUVARIN_PROGRAM_DIR still keeps everything in one folder.
// The build's tuvarin-initdb is copied into such a prefix and run there.
#include "tests/support/filemode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each test runs the copied tuvarin-initdb against a fresh temporary home and checks what it
// leaves on disk; m_root holds the fake prefix shared by all tests.
class TestInstalledLayout : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Path of the copied program under <prefix>/bin, set once in initTestCase.
    QString m_initdb;

    // Runs the installed tuvarin-initdb with an empty home folder of its own.
    int runInitdb(const QStringList &arguments, const QString &home, const QString &programDir = {})
    {
        QProcess process;
        // The environment starts empty, so only PATH, HOME, LANG and optionally
        // TUVARIN_PROGRAM_DIR reach the program; no XDG variable is passed on, so its data folder
        // follows HOME.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        if (!programDir.isEmpty())
            env.insert(QStringLiteral("TUVARIN_PROGRAM_DIR"), programDir);
        process.setProcessEnvironment(env);
        process.start(m_initdb, arguments);
        // Waits up to two minutes; a timeout and a crash both return -1, which no test expects as
        // an exit code.
        if (!process.waitForFinished(120000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        // Builds bin and share/tuvarin under the temporary root, mirroring an installed layout,
        // with help.html in the share folder.
        const QString prefix = m_root.path() + QStringLiteral("/usr");
        QVERIFY(QDir().mkpath(prefix + QStringLiteral("/bin")));
        QVERIFY(QDir().mkpath(prefix + QStringLiteral("/share/tuvarin")));
        QVERIFY(QFile::copy(QStringLiteral(TUVARIN_BUILD_PROGRAM_DIR "/help.html"), prefix + QStringLiteral("/share/tuvarin/help.html")));
        m_initdb = prefix + QStringLiteral("/bin/tuvarin-initdb");
        QVERIFY(QFile::copy(QStringLiteral(TUVARIN_BUILD_PROGRAM_DIR "/tuvarin-initdb"), m_initdb));
    }

    // Every case must be refused: no administrator, an administrator without a password, the
    // admin/admin pair, and no administrator with the one-folder override.
    void administratorIsRequired_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("oneFolder"); // TUVARIN_PROGRAM_DIR names the home folder
        QTest::newRow("no administrator") << QStringList{} << false;
        QTest::newRow("no password") << QStringList{QStringLiteral("--admin"), QStringLiteral("教务处")} << false;
        QTest::newRow("admin/admin") << QStringList{QStringLiteral("--admin"), QStringLiteral("admin"), QStringLiteral("--password"), QStringLiteral("admin")} << false;
        QTest::newRow("no administrator, one folder") << QStringList{} << true;
    }
    void administratorIsRequired()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, oneFolder);
        QTemporaryDir home;
        // In one-folder mode the folder is passed both as the last argument and through
        // TUVARIN_PROGRAM_DIR.
        if (oneFolder)
            arguments << home.path();
        // Exit code 2 is the refusal, and the home folder must then hold nothing, hidden entries
        // included.
        QCOMPARE(runInitdb(arguments, home.path(), oneFolder ? home.path() : QString()), 2);
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void schoolGoesToTheDataFolder()
    {
        QTemporaryDir home;
        QCOMPARE(runInitdb({QStringLiteral("--admin"), QStringLiteral("教务处"), QStringLiteral("--password"), QStringLiteral("t-2026")},
                           home.path()),
                 0);
        // With no XDG variables set, the data folder falls under HOME's .local/share.
        const QString school = home.path() + QStringLiteral("/.local/share/tuvarin/");
        // The folder is open only to its owner, and both database files are 0600.
        QCOMPARE(testing::fileMode(school), 0700);
        QCOMPARE(testing::fileMode(school + QStringLiteral("database/Kolvane.mdb")), 0600);
        QCOMPARE(testing::fileMode(school + QStringLiteral("NullDataBase/Kolvane.mdb")), 0600);
        QVERIFY(QFileInfo(school + QStringLiteral("backupdata")).isDir());
        // Nothing is written beside the program.
        QVERIFY(!QFileInfo::exists(m_root.path() + QStringLiteral("/usr/bin/database")));
    }

    void programDirStillNamesOneFolder()
    {
        QTemporaryDir home;
        QTemporaryDir one;
        QCOMPARE(runInitdb({QStringLiteral("--admin"), QStringLiteral("教务处"), QStringLiteral("--password"), QStringLiteral("t-2026"),
                            one.path()},
                           home.path(), one.path()),
                 0);
        QVERIFY(QFileInfo::exists(one.path() + QStringLiteral("/database/Kolvane.mdb")));
        // The override leaves HOME's .local untouched.
        QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/.local")));
    }
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestInstalledLayout)
#include "test_installed_layout.moc"
