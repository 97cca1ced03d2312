// Every screen of the main program, opened as the catalogue opens it, names
// each of its controls for assistive technology: an input through the label
// whose buddy it is (or an accessible name of its own), a button through its
// caption, the window through its title. From the keyboard, Enter struck in a
// text box, date picker or drop-down box presses no button (a dialog would
// otherwise press its first one, which may add, delete or close); struck on a
// focused button it presses that button.
#include "screens/conditionscreen.h"
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "users/loginwindow.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

bool isInput(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) && qobject_cast<const QComboBox *>(w->parentWidget()))
        return false; // the edit inside an editable drop-down box: the box is named
    if (qobject_cast<const QLineEdit *>(w) && qobject_cast<const QAbstractSpinBox *>(w->parentWidget()))
        return false; // likewise inside a date picker
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// What a screen leaves unnamed: inputs with neither a buddy label nor an
// accessible name, buttons with neither caption nor accessible name.
QStringList unnamedControls(QDialog *screen)
{
    QSet<const QWidget *> labelled;
    for (const QLabel *label : screen->findChildren<QLabel *>())
        if (label->buddy() && !label->text().trimmed().isEmpty())
            labelled.insert(label->buddy());
    QStringList unnamed;
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        const bool named = !w->accessibleName().trimmed().isEmpty();
        if (isInput(w) && !named && !labelled.contains(w))
            unnamed << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
        if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !named && b->text().trimmed().isEmpty()
            && !qobject_cast<const QComboBox *>(w->parentWidget()) && !qobject_cast<const QAbstractItemView *>(w->parentWidget()))
            unnamed << QStringLiteral("button ") + w->objectName();
    }
    return unnamed;
}

// What a screen reader or the operator would hear as a bare object name
// (Edit1, ComboBox2, DBEdit3, ...): an input's accessible name, a label's or
// button's text, a grid without a name of its own.
QStringList objectNamesHeard(QDialog *screen)
{
    static const QRegularExpression objectName(QStringLiteral("^(Edit|ComboBox|DBEdit|DBMemo|Memo|DateTimePicker|Label|Button|"
                                                              "DBGrid|StringGrid|TreeView|ListBox)\\d+$"));
    QStringList heard;
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        QStringList said{w->accessibleName()};
        if (const auto *l = qobject_cast<const QLabel *>(w))
            said << l->text();
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            said << b->text();
        // Drop-down lists and calendars are popups of their own; the screen's grids and trees are in its window.
        if (qobject_cast<const QAbstractItemView *>(w) && !qobject_cast<const QHeaderView *>(w) && w->window() == screen
            && w->accessibleName().trimmed().isEmpty())
            heard << QStringLiteral("unnamed grid ") + w->objectName();
        for (const QString &text : said)
            if (objectName.match(text.trimmed()).hasMatch())
                heard << w->objectName() + QStringLiteral(" says ") + text;
    }
    return heard;
}

// The inputs Enter can be struck in: text boxes, editable drop-down boxes, date pickers.
QList<QWidget *> keyInputs(QDialog *screen)
{
    QList<QWidget *> inputs;
    for (QWidget *w : screen->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && isInput(w) && !qobject_cast<QTextEdit *>(w) && !qobject_cast<QPlainTextEdit *>(w))
            inputs << w;
    return inputs;
}

void everyRegisteredScreen()
{
    QTest::addColumn<QString>("screenClass");
    for (const QString &name : ui::registeredScreens())
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerAllScreens(); }

    void everyScreenNamesItsControls_data() { everyRegisteredScreen(); }

    void everyScreenNamesItsControls()
    {
        QFETCH(QString, screenClass);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        std::unique_ptr<QDialog> screen(ui::createScreen(screenClass, dir.context(), nullptr));
        QVERIFY(screen);
        QVERIFY(!screen->windowTitle().trimmed().isEmpty() || !screen->accessibleName().isEmpty());
        const QStringList unnamed = unnamedControls(screen.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        const QStringList heard = objectNamesHeard(screen.get());
        QVERIFY2(heard.isEmpty(), qPrintable(heard.join(QStringLiteral(", "))));
    }

    // Enter in a box presses no button, except that in a condition box it
    // runs the query or count, as "查 询" / "统 计" does.
    void enterInAnInputPressesNoButton_data() { everyRegisteredScreen(); }
    void enterInAnInputPressesNoButton()
    {
        QFETCH(QString, screenClass);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto screen = testing::openScreen(dir, screenClass);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        const auto *conditions = dynamic_cast<ui::ConditionScreen *>(screen.get());
        const QString run = conditions ? conditions->definition().role.runButton : QString();
        int pressed = 0;
        for (QPushButton *b : screen->findChildren<QPushButton *>())
            if (b->objectName() != run)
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
        auto screen = testing::openScreen(dir, QStringLiteral("TDanganzjFrm"));
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        auto *name = testing::child<QLineEdit>(screen.get(), QStringLiteral("Edit2"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dir.db().count(QStringLiteral("DanganTab")), 0);
        auto *add = testing::child<QPushButton>(screen.get(), QStringLiteral("Button1"));
        QCOMPARE(add->text(), QStringLiteral("增 加"));
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Return);
        QCOMPARE(dir.db().count(QStringLiteral("DanganTab")), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("学生档案增加成功！"));
    }

    void loginWindowNamesItsControls()
    {
        testing::ProgramDir dir;
        users::LoginWindow login;
        const QStringList unnamed = unnamedControls(&login);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
