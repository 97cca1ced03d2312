// The class and archive screens as the function catalogue opens them: every
// name is registered, opens a dialog of that name and caption, and reads right
// on screen (TUVARIN_SCREENSHOTS=<dir> saves a picture of each).
#include "data/database.h"
#include "modules/registermodules.h"
#include "screens/screenregistry.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Three classes under two grades and four students, each with every archive field filled, so the
// pictures show full rows; values are passed as bound parameters.
void fillSchool(data::Database &db)
{
    for (const auto &c : QList<QStringList>{{"2003级", "计算机1班", "40", "王老师"},
                                            {"2003级", "计算机2班", "38", "李老师"},
                                            {"2004级", "会计1班", "45", "赵老师"}})
        db.exec("insert into ClassTab (D_Nj, D_Bj, D_Rs, D_Bzr, D_Memo) values (?,?,?,?,'')", {c[0], c[1], c[2], c[3]});
    const QList<QStringList> students{{"2003级", "计算机1班", "2003010101", "张三", "男"},
                                      {"2003级", "计算机1班", "2003010102", "李梅", "女"},
                                      {"2003级", "计算机2班", "2003010201", "王强", "男"},
                                      {"2004级", "会计1班", "2004020101", "赵丽", "女"}};
    for (const auto &s : students)
        db.exec("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Sex, D_Birthday, D_Mz, D_Jg, D_Addr, D_Yzbm, "
                "D_Telphone, D_Rsdate, D_Bz) values (?,?,?,?,?,'1985-03-02','汉族','江苏南京','南京市鼓楼区中山路1号',"
                "'210000','025-83000000','2003-09-01','')",
                {s[0], s[1], s[2], s[3], s[4]});
}

} // namespace

// Checks the registry's names and captions, and optionally saves pictures of each screen and of
// the modify dialogs they open.
class ClassScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { modules::registerModuleScreens(); }

    void opensByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Each row pairs a registered screen name with the window title it must show.
        QTest::newRow("class entry") << "TAddClassFrm" << "增加班级";
        QTest::newRow("class browse") << "TLLClassFrm" << "班级浏览";
        QTest::newRow("class query") << "TSearchClassFrm" << "班级查询";
        QTest::newRow("archive entry") << "TDanganzjFrm" << "学生档案增加";
        QTest::newRow("archive browse") << "TDanganllFrm" << "学生档案浏览";
        QTest::newRow("archive query") << "TDangancxFrm" << "学生档案查询";
    }
    void opensByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        testing::ProgramDir dir;
        // createScreen must return a dialog whose object name is the requested name itself.
        std::unique_ptr<QDialog> screen(ui::createScreen(name, dir.context(), nullptr));
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), name);
        QCOMPARE(screen->windowTitle(), caption);
    }

    // Pictures of every screen with a few rows, for a person to look at.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("TUVARIN_SCREENSHOTS");
        if (out.isEmpty())
            QSKIP("set TUVARIN_SCREENSHOTS to a folder to take pictures");
        // mkpath also creates any missing parent folders; an existing folder is left as is.
        QDir().mkpath(out);
        testing::ProgramDir dir;
        fillSchool(dir.db());
        testing::MessageRecorder messages;
        // Shows the widget, waits until it is exposed plus 50 ms for painting, then saves its grab
        // as a PNG named after the file argument.
        auto shoot = [&](QWidget *w, const QString &file) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTest::qWait(50);
            QVERIFY(w->grab().save(out + "/" + file + ".png"));
        };
        for (const QString name : {"TAddClassFrm", "TLLClassFrm", "TSearchClassFrm", "TDanganzjFrm", "TDanganllFrm", "TDangancxFrm"}) {
            std::unique_ptr<QDialog> screen(ui::createScreen(name, dir.context(), nullptr));
            // Screens with a tree get a picture fully expanded, then a real mouse click on the
            // first class of the first grade, as an operator would select it.
            if (auto *tree = screen->findChild<QTreeWidget *>("Tree")) {
                tree->expandAll();
                shoot(screen.get(), name + "-open");
                tree->setCurrentItem(tree->topLevelItem(0)->child(0));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->currentItem()).center());
            }
            // Only the archive query screen runs a search for "张三" and opens the modify dialog.
            if (auto *kinds = screen->findChild<QComboBox *>("ComboBox1"); kinds && name.startsWith("TDangancx")) {
                kinds->setCurrentIndex(6);
                emit kinds->activated(6);
                screen->findChild<QLineEdit *>("Edit1")->setText("张三");
                auto *grade = screen->findChild<QComboBox *>("ComboBox2");
                grade->setCurrentIndex(0);
                emit grade->activated(0);
                screen->findChild<QComboBox *>("ComboBox3")->setCurrentIndex(0);
                screen->findChild<QPushButton *>("Button1")->click();
                // The zero-delay timer runs once the event loop turns, while Button2's click is
                // still inside the modify dialog; it photographs that dialog and rejects it so the
                // click can return.
                QTimer::singleShot(0, [&] {
                    auto *modify = screen->findChild<QDialog *>("TDanganXGFrm");
                    shoot(modify, "TDanganXGFrm");
                    modify->reject();
                });
                screen->findChild<QPushButton *>("Button2")->click();
            }
            // The class query searches by grade and class name, then opens the class modify dialog
            // the same way.
            if (auto *kinds = screen->findChild<QComboBox *>("ComboBox1"); kinds && name.startsWith("TSearchClass")) {
                kinds->setCurrentIndex(4);
                emit kinds->activated(4);
                screen->findChild<QLineEdit *>("Edit1")->setText("2003级");
                screen->findChild<QLineEdit *>("Edit2")->setText("计算机1班");
                screen->findChild<QPushButton *>("Button1")->click();
                QTimer::singleShot(0, [&] {
                    auto *modify = screen->findChild<QDialog *>("TXGClassFrm");
                    shoot(modify, "TXGClassFrm");
                    modify->reject();
                });
                screen->findChild<QPushButton *>("Button2")->click();
            }
            // The screen is photographed last, after any search or selection above has changed
            // what it shows.
            shoot(screen.get(), name);
        }
    }
};

QTEST_MAIN(ClassScreensTest)
#include "test_classes_screens.moc"
