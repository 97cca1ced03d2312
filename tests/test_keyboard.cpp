// Enter in the screens: struck in a text box, date picker or drop-down box it
// presses no button (it would otherwise press the dialog's first button, which
// may add, delete or close); struck on a focused button it presses that button.
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "tests/support/testsupport.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// The inputs Enter can be struck in: text boxes, editable drop-down boxes, date pickers.
QList<QWidget *> keyInputs(QDialog *screen)
{
    QList<QWidget *> inputs;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        const bool inner = qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget());
        if ((qobject_cast<QLineEdit *>(w) && !inner) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            inputs << w;
    }
    return inputs;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerAllScreens(); }

    void enterInAnInputPressesNoButton_data()
    {
        QTest::addColumn<QString>("screenClass");
        for (const QString &name : ui::registeredScreens())
            QTest::newRow(qPrintable(name)) << name;
    }

    void enterInAnInputPressesNoButton()
    {
        QFETCH(QString, screenClass);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        std::unique_ptr<QDialog> screen(ui::createScreen(screenClass, dir.context(), nullptr));
        QVERIFY(screen);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        int pressed = 0;
        for (QPushButton *b : screen->findChildren<QPushButton *>())
            connect(b, &QPushButton::clicked, this, [&pressed] { ++pressed; });
        for (QWidget *input : keyInputs(screen.get())) {
            input->setFocus();
            QTest::keyClick(input, Qt::Key_Return);
            QVERIFY2(pressed == 0, qPrintable(input->objectName()));
        }
        QVERIFY(screen->isVisible());
    }

    // The archive entry screen: Enter on the focused "增 加" adds, in a box it does not.
    void enterOnAFocusedButtonPressesIt()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        std::unique_ptr<QDialog> screen(ui::createScreen(QStringLiteral("TDanganzjFrm"), dir.context(), nullptr));
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        auto *name = screen->findChild<QLineEdit *>(QStringLiteral("Edit2"));
        QVERIFY(name);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dir.db().count(QStringLiteral("DanganTab")), 0);
        auto *add = screen->findChild<QPushButton *>(QStringLiteral("Button1"));
        QCOMPARE(add->text(), QStringLiteral("增 加"));
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(dir.db().count(QStringLiteral("DanganTab")), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("学生档案增加成功！"));
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
