// Every screen of the main program, opened as the catalogue opens it, names
// each of its controls for assistive technology: an input through the label
// whose buddy it is (or an accessible name of its own), a button through its
// caption, the window through its title.
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "users/loginwindow.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerAllScreens(); }

    void everyScreenNamesItsControls_data()
    {
        QTest::addColumn<QString>("screenClass");
        for (const QString &name : ui::registeredScreens())
            QTest::newRow(qPrintable(name)) << name;
    }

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
