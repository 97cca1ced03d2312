// Files the programs create hold students' addresses and phones: whatever
// the umask, they are readable by their owner only (files 0600, folders
// 0700), and copies that replace a file do not take a looser mode over.
#include "data/backup.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/transfer.h"
#include "screens/report.h"
#include "shell/settingsautostart.h"
#include "shell/settingsregistry.h"
#include "shell/systemsettings.h"
#include "tests/support/filemode.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Checks that every file and folder the programs create is owner-only even under a permissive
// umask. The test points the config home at a fresh folder, sets umask 022, then calls each writer
// in turn (backup, restore, export, system setting, toolbar button, autostart entry, grid report)
// inside a ProgramDir. It records the mode each resulting path should have and compares them all
// at the end, so a single run reports every mismatch at once.
class FileModesTest : public QObject {
    Q_OBJECT
private slots:
    void everyCreatedFileIsTheOwnersOnly()
    {
        QTemporaryDir config;
        // The config home is a subfolder that does not exist yet and has a non-ASCII name, so
        // anything written under it must create that folder and cope with non-ASCII paths.
        qputenv("XDG_CONFIG_HOME", (config.path() + QStringLiteral("/新配置")).toUtf8());
        // Under umask 022, default creation gives 0644 files and 0755 folders, so a 0600 or 0700
        // result shows the code sets the mode itself.
        const mode_t oldMask = ::umask(022);
        // Keyed by path, so a path entered twice keeps only its last expected mode.
        QMap<QString, int> expected; // path -> mode
        {
            testing::ProgramDir dir;
            expected[data::liveDatabasePath()] = 0600;
            expected[dir.path() + QStringLiteral("database")] = 0700;
            expected[data::templateDatabasePath()] = 0600;

            const QString copy = dir.path() + QStringLiteral("新文件夹/副本.mdb");
            data::backupDatabase(dir.db(), copy);
            expected[copy] = 0600;
            expected[dir.path() + QStringLiteral("新文件夹")] = 0700;
            // An existing file readable by all is replaced by an owner-only copy.
            QFile loose(data::defaultBackupPath());
            QDir().mkpath(data::backupDir());
            QVERIFY(loose.open(QIODevice::WriteOnly));
            loose.close();
            // The mode is set after creation because the umask decides what open() gives; the
            // backup below must then replace this 0644 file with a 0600 one.
            QVERIFY(::chmod(QFile::encodeName(data::defaultBackupPath()).constData(), 0644) == 0);
            data::backupDatabase(dir.db(), data::defaultBackupPath());
            expected[data::defaultBackupPath()] = 0600;
            // restoreDatabase returns the path of the copy it keeps, and that path's mode is
            // checked like the others.
            expected[data::restoreDatabase(dir.db(), copy)] = 0600; // the copy kept before a restore

            const QString exported = dir.path() + QStringLiteral("导出.mdb");
            data::transfer::exportToFile(data::liveDatabasePath(), exported, true, {1});
            expected[exported] = 0600;

            QVERIFY(shell::writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("TPXZ"), QStringLiteral("2")));
            expected[data::settingsIniPath()] = 0600;
            QVERIFY(shell::writeToolbarButton(true));
            expected[shell::registryStorePath()] = 0600;
            QVERIFY(shell::writeAutostartEntry(true, QStringLiteral("/opt/tuvarin/Tuvarin")));
            expected[shell::autostartEntryPath()] = 0600;
            expected[QFileInfo(shell::autostartEntryPath()).absolutePath()] = 0700;

            const QString report = report::writeGridReport(QStringLiteral("Tuvarin"), QStringLiteral("报表"), {QStringLiteral("列")},
                                                           {QStringList{QStringLiteral("值")}});
            expected[report] = 0600;
            expected[data::reportsDir()] = 0700;

            QStringList wrong;
            // Mismatches are collected rather than failing on the first, and each actual mode is
            // printed in base 8, so 0644 appears as "644".
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                if (testing::fileMode(it.key()) != it.value())
                    wrong << QStringLiteral("%1: %2").arg(it.key()).arg(testing::fileMode(it.key()), 0, 8);
            ::umask(oldMask);
            // The umask is restored on the line above because QVERIFY2 returns from the test on
            // failure and would otherwise leave the process mask at 022.
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(FileModesTest)
#include "test_file_modes.moc"
