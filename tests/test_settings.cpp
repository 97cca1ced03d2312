// SystemSet.ini, the background picture screen and the system settings screen.
#include "data/paths.h"
#include "data/storelocation.h"
#include "screens/screenregistry.h"
#include "shell/background.h"
#include "shell/screenbackground.h"
#include "shell/settingsautostart.h"
#include "shell/settingsregistry.h"
#include "shell/systemscreens.h"
#include "shell/systemsettings.h"
#include "tests/support/testsupport.h"
#include "tests/support/screendriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QtTest>
#include <memory>

namespace {

using testing::child;
using testing::press;

std::unique_ptr<QDialog> openScreen(testing::ProgramDir &dir, const char *className)
{
    auto screen = testing::openScreen(dir, QString::fromLatin1(className));
    screen->show();
    return screen;
}



// What the operator's pick in the drop-down does.
void pick(QDialog *screen, const QString &entry)
{
    auto *box = child<QComboBox>(screen, QStringLiteral("ComboBox1"));
    const int index = box->findText(entry);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QString setting(const char *section, const char *key) { return shell::readSystemSetting(QString::fromLatin1(section), QString::fromLatin1(key)); }

QString writePicture(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "JPG");
    return path;
}

QString autostartValue(const char *key)
{
    return shell::readIniValue(shell::autostartEntryPath(), QStringLiteral("Desktop Entry"), QString::fromLatin1(key));
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_config;

private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }
    void init()
    {
        shell::forgetCustomPicture();
        shell::showBuiltInBackground();
        QDir(m_config.path()).removeRecursively();
        QDir().mkpath(m_config.path());
    }

    void iniKeepsOtherLinesAndReadsLegacyGbk()
    {
        testing::ProgramDir dir;
        QCOMPARE(setting("SETSCREEN", "TPXZ"), QStringLiteral("wrong")); // no file yet
        QFile legacy(data::settingsIniPath());
        QVERIFY(legacy.open(QIODevice::WriteOnly));
        QStringEncoder gbk("GBK");
        legacy.write(gbk(QStringLiteral("; 旧文件\r\n[SetScreen]\r\n TPXZ = 系统图片一 \r\n[SYSTEMSET]\r\nSYSTEM1=2\r\n")));
        legacy.close();

        QCOMPARE(setting("SETSCREEN", "tpxz"), QStringLiteral("系统图片一")); // sections and keys match in any case
        QCOMPARE(setting("SETSCREEN", "JPEGFILEPATH"), QStringLiteral("wrong"));
        QCOMPARE(setting("SYSTEMSET", "SYSTEM2"), QStringLiteral("wrong"));

        QVERIFY(shell::writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("JPEGFILEPATH"), QStringLiteral("/图片/a=b.jpg")));
        QVERIFY(shell::writeSystemSetting(QStringLiteral("SYSTEMSET"), QStringLiteral("SYSTEM1"), QStringLiteral("1")));
        QVERIFY(shell::writeSystemSetting(QStringLiteral("NEW"), QStringLiteral("K"), QString()));
        QCOMPARE(setting("SETSCREEN", "JPEGFILEPATH"), QStringLiteral("/图片/a=b.jpg"));
        QCOMPARE(setting("SETSCREEN", "TPXZ"), QStringLiteral("系统图片一"));
        QCOMPARE(setting("SYSTEMSET", "SYSTEM1"), QStringLiteral("1"));
        QCOMPARE(setting("NEW", "K"), QString()); // an empty value is not an absent one
        QFile rewritten(data::settingsIniPath());
        QVERIFY(rewritten.open(QIODevice::ReadOnly));
        const QByteArray bytes = rewritten.readAll();
        QVERIFY(bytes.contains(QStringLiteral("系统图片一").toUtf8())); // rewritten as UTF-8
        QVERIFY(bytes.contains(QStringLiteral("; 旧文件").toUtf8()));
    }

    void backgroundScreenStartsWithStoredEntry()
    {
        testing::ProgramDir dir;
        auto screen = openScreen(dir, "TSetScreenFrm");
        auto *box = child<QComboBox>(screen.get(), QStringLiteral("ComboBox1"));
        QCOMPARE(box->currentText(), QString()); // nothing chosen yet: no marker word
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->count(), 6);
        QCOMPARE(box->itemText(5), QStringLiteral("自定义图片"));
        screen.reset();
        shell::writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("TPXZ"), QStringLiteral("系统图片二"));
        screen = openScreen(dir, "TSetScreenFrm");
        QCOMPARE(child<QComboBox>(screen.get(), QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("系统图片二"));
    }

    void applyWithoutPickingEmptiesThePathOnly()
    {
        testing::ProgramDir dir;
        shell::writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("TPXZ"), QStringLiteral("系统图片二"));
        shell::writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("JPEGFILEPATH"), dir.path() + QStringLiteral("jpg/screen2.jpg"));
        auto screen = openScreen(dir, "TSetScreenFrm");
        press(screen.get(), "Button1");
        QCOMPARE(setting("SETSCREEN", "JPEGFILEPATH"), QString());
        QCOMPARE(setting("SETSCREEN", "TPXZ"), QStringLiteral("系统图片二"));
        QVERIFY(screen->isVisible()); // "应 用" keeps the screen open
    }

    void pickingShowsAndApplyStoresThePicture()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        const QString picture = writePicture(dir.path() + QStringLiteral("jpg/screen3.jpg"));
        auto screen = openScreen(dir, "TSetScreenFrm");
        pick(screen.get(), QStringLiteral("系统图片三"));
        QCOMPARE(shell::currentBackgroundPath(), picture);
        press(screen.get(), "Button1");
        QCOMPARE(setting("SETSCREEN", "TPXZ"), QStringLiteral("系统图片三"));
        QCOMPARE(setting("SETSCREEN", "JPEGFILEPATH"), picture);

        // A shipped picture that is missing: an error, and the background stays.
        pick(screen.get(), QStringLiteral("默认图片"));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QCOMPARE(shell::currentBackgroundPath(), picture);
        press(screen.get(), "Button2");
        QCOMPARE(shell::currentBackgroundPath(), picture); // a picked picture stays for the run
    }

    void customPictureIsRememberedForTheRun()
    {
        testing::ProgramDir dir;
        testing::DesktopRecorder desktop;
        auto screen = openScreen(dir, "TSetScreenFrm");
        pick(screen.get(), QStringLiteral("自定义图片")); // cancelled, nothing confirmed yet
        press(screen.get(), "Button1");
        QCOMPARE(setting("SETSCREEN", "TPXZ"), QStringLiteral("自定义图片"));
        QCOMPARE(setting("SETSCREEN", "JPEGFILEPATH"), QString());

        const QString own = writePicture(dir.path() + QStringLiteral("我的图片/家.jpg"));
        desktop.openAnswers << own;
        pick(screen.get(), QStringLiteral("自定义图片"));
        QCOMPARE(shell::currentBackgroundPath(), own);
        screen.reset();

        screen = openScreen(dir, "TSetScreenFrm"); // a later opening in the same run
        pick(screen.get(), QStringLiteral("自定义图片")); // cancelled
        press(screen.get(), "Button1");
        QCOMPARE(setting("SETSCREEN", "JPEGFILEPATH"), own);
    }

    void settingsScreenTicksWhatIsStored_data()
    {
        QTest::addColumn<QStringList>("stored"); // SYSTEM1..SYSTEM5, "-" for absent
        QTest::addColumn<QList<bool>>("ticked");
        QTest::newRow("nothing stored") << QStringList{"-", "-", "-", "-", "-"} << QList<bool>{false, false, false, false, false};
        QTest::newRow("only 2 ticks") << QStringList{"2", "1", "wrong", " 2 ", "x"} << QList<bool>{true, false, false, true, false};
        QTest::newRow("all on") << QStringList{"2", "2", "2", "2", "2"} << QList<bool>{true, true, true, true, true};
    }
    void settingsScreenTicksWhatIsStored()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<bool>, ticked);
        testing::ProgramDir dir;
        for (int i = 0; i < 5; ++i)
            if (stored.at(i) != QLatin1String("-"))
                shell::writeSystemSetting(QStringLiteral("SYSTEMSET"), QStringLiteral("SYSTEM%1").arg(i + 1), stored.at(i));
        auto screen = openScreen(dir, "TXtszFrm");
        for (int i = 0; i < 5; ++i)
            QCOMPARE(child<QCheckBox>(screen.get(), QStringLiteral("CheckBox%1").arg(i + 1))->isChecked(), ticked.at(i));
    }

    void applyStoresOptionsAutostartAndToolbar()
    {
        testing::ProgramDir dir;
        auto screen = openScreen(dir, "TXtszFrm");
        for (int n : {1, 2, 4})
            child<QCheckBox>(screen.get(), QStringLiteral("CheckBox%1").arg(n))->setChecked(true);
        press(screen.get(), "Button1");
        QVERIFY(!screen->isVisible()); // "应 用" closes
        QStringList values;
        for (int i = 1; i <= 5; ++i)
            values << setting("SYSTEMSET", QStringLiteral("SYSTEM%1").arg(i).toLatin1().constData());
        QCOMPARE(values, (QStringList{"2", "2", "1", "2", "1"}));
        QCOMPARE(autostartValue("Hidden"), QStringLiteral("false"));
        QVERIFY(autostartValue("Exec").contains(QCoreApplication::applicationFilePath()));
        QCOMPARE(shell::readRegistryValue(shell::toolbarButtonKey(), QStringLiteral("BUTTONTEXT")), QStringLiteral("Tuvarin（高校版）"));
        QCOMPARE(shell::readRegistryValue(shell::toolbarButtonKey(), QStringLiteral("DEFAULT VISIBLE")), QStringLiteral("YES"));

        // Reopened, the screen shows what was stored; unticking keeps the entries, emptied.
        screen = openScreen(dir, "TXtszFrm");
        QVERIFY(child<QCheckBox>(screen.get(), QStringLiteral("CheckBox4"))->isChecked());
        QVERIFY(!child<QCheckBox>(screen.get(), QStringLiteral("CheckBox3"))->isChecked());
        child<QCheckBox>(screen.get(), QStringLiteral("CheckBox1"))->setChecked(false);
        child<QCheckBox>(screen.get(), QStringLiteral("CheckBox2"))->setChecked(false);
        press(screen.get(), "Button1");
        QVERIFY(QFileInfo::exists(shell::autostartEntryPath()));
        QCOMPARE(autostartValue("Hidden"), QStringLiteral("true"));
        QCOMPARE(autostartValue("Exec"), QString());
        QCOMPARE(shell::readIniValue(shell::registryStorePath(), shell::toolbarButtonKey(), QStringLiteral("BUTTONTEXT")), QString());
        QCOMPARE(setting("SYSTEMSET", "SYSTEM1"), QStringLiteral("1"));
        QCOMPARE(setting("SYSTEMSET", "SYSTEM4"), QStringLiteral("2"));
    }

    void autostartCommandIsQuoted_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("exec"); // the line as written in the entry file
        QTest::newRow("plain") << "/opt/tuvarin/Tuvarin" << "\"/opt/tuvarin/Tuvarin\"";
        QTest::newRow("blank and Chinese") << "/home/李 四/Tuvarin" << "\"/home/李 四/Tuvarin\"";
        QTest::newRow("reserved characters") << "/a\"b`c$d/Tuvarin" << "\"/a\\\\\"b\\\\`c\\\\$d/Tuvarin\"";
        QTest::newRow("backslash") << "/a\\b/Tuvarin" << "\"/a\\\\\\\\b/Tuvarin\"";
        QTest::newRow("percent") << "/100%/Tuvarin" << "\"/100%%/Tuvarin\"";
    }
    void autostartCommandIsQuoted()
    {
        QFETCH(QString, executable);
        QFETCH(QString, exec);
        QVERIFY(shell::writeAutostartEntry(true, executable));
        QCOMPARE(autostartValue("Exec"), exec);
    }

    // Where the school is kept: chosen on the screen, read back by every
    // program, and never with the password in SystemSet.ini.
    void storeLocationIsKeptWithoutPassword()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        QCOMPARE(data::storeLocation().kind, data::StoreKind::File);
        auto screen = openScreen(dir, "TXtszFrm");
        auto *edit = child<QLineEdit>(screen.get(), QStringLiteral("Edit1"));
        QVERIFY(child<QRadioButton>(screen.get(), QStringLiteral("RadioButton1"))->isChecked());
        QVERIFY(!edit->isEnabled());
        QCOMPARE(child<QLabel>(screen.get(), QStringLiteral("Label1"))->buddy(), edit);

        // Server chosen with no connection text: refused, the screen stays, nothing stored.
        child<QRadioButton>(screen.get(), QStringLiteral("RadioButton2"))->setChecked(true);
        QVERIFY(edit->isEnabled());
        press(screen.get(), "Button1");
        QVERIFY(screen->isVisible());
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QCOMPARE(setting("Store", "Kind"), QStringLiteral("wrong"));

        edit->setText(QStringLiteral("host=db.school port=5432 dbname=tuvarin user=教务处 password='s3 cret'"));
        press(screen.get(), "Button1");
        QVERIFY(!screen->isVisible());
        QVERIFY(messages.lastText().contains(QStringLiteral("密码没有保存")));
        QVERIFY(messages.lastText().contains(QStringLiteral("重新启动")));
        // Rebuilt from libpq's reading of it, without the password, in libpq's order.
        const QString stored = QStringLiteral("user=教务处 dbname=tuvarin host=db.school port=5432");
        QCOMPARE(data::storeLocation().kind, data::StoreKind::Server);
        QCOMPARE(data::storeLocation().connection, stored);

        screen = openScreen(dir, "TXtszFrm");
        QVERIFY(child<QRadioButton>(screen.get(), QStringLiteral("RadioButton2"))->isChecked());
        QCOMPARE(child<QLineEdit>(screen.get(), QStringLiteral("Edit1"))->text(), stored);
        child<QRadioButton>(screen.get(), QStringLiteral("RadioButton1"))->setChecked(true);
        press(screen.get(), "Button1");
        QCOMPARE(data::storeLocation().kind, data::StoreKind::File);

        // However the password was written, it does not reach the file.
        for (const QString &connection : {QStringLiteral("postgresql://教务处:s3cret@db.school/tuvarin"),
                                          QStringLiteral("password=s3cret host=db.school"),
                                          QStringLiteral("host=db.school password = 's3 \\' cret'")}) {
            QVERIFY(data::setStoreLocation({data::StoreKind::Server, connection}));
            QFile ini(data::settingsIniPath());
            QVERIFY(ini.open(QIODevice::ReadOnly));
            const QByteArray text = ini.readAll();
            QVERIFY2(!text.contains("s3"), text.constData());
            QVERIFY(text.contains("db.school"));
        }
    }

    void quitStoresNothing()
    {
        testing::ProgramDir dir;
        auto screen = openScreen(dir, "TXtszFrm");
        child<QCheckBox>(screen.get(), QStringLiteral("CheckBox3"))->setChecked(true);
        press(screen.get(), "Button2");
        QVERIFY(!screen->isVisible());
        QCOMPARE(setting("SYSTEMSET", "SYSTEM3"), QStringLiteral("wrong"));
        QVERIFY(!QFileInfo::exists(shell::autostartEntryPath()));
    }
};

QTEST_MAIN(SettingsTest)
#include "test_settings.moc"
