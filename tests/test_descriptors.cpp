// Every screen registered from a descriptor, checked against the schema and
// against the screen it builds: a misspelled column or control name fails
// here instead of silently showing nothing. Also: every function of the
// catalogue opens a registered screen.
#include "data/schema.h"
#include "screens/describedscreens.h"
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "shell/catalogue.h"
#include "tests/support/testsupport.h"

#include <QDialog>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {

// Catalogue screens whose modules are still to come. This list only shrinks.
const QSet<QString> kNotYetBuilt{
};

// What a descriptor names: columns by table, controls on the screen it builds.
struct Names {
    // Table and column pairs gathered from a descriptor, each checked against the schema.
    QList<QPair<QString, QString>> columns; // (table, column)
    // Object names that must exist as child widgets of the built screen.
    QStringList controls;

    void column(const QString &table, const QString &name) { columns.append({table, name}); }
    // A source with no table adds nothing. Otherwise it records its column, each filter's column
    // in the same table, the control feeding each filter, and the control whose change refills it.
    void source(const ui::ValueSource &s)
    {
        if (s.table.isEmpty())
            return;
        column(s.table, s.column);
        for (const auto &f : s.filters) {
            column(s.table, f.column);
            controls << f.control;
        }
        if (!s.refillOn.isEmpty())
            controls << s.refillOn;
    }
    void grid(const QString &table, const ui::GridDef &g)
    {
        for (const auto &c : g.columns)
            column(table, c.field);
    }
    void report(const QString &table, const report::ReportLayout &r)
    {
        for (const auto &c : r.columns)
            column(table, c.field);
    }

    // The three overloads let std::visit walk whichever descriptor kind the variant holds,
    // recording every column against that descriptor's single table.
    void operator()(const ui::EntryDef &d)
    {
        for (const auto &in : d.inputs) {
            controls << in.control;
            if (!in.column.isEmpty())
                column(d.table, in.column);
            source(in.source);
        }
        if (!d.countLabel.isEmpty())
            controls << d.countLabel;
        // The four buttons are recorded without an emptiness check, so every entry screen must
        // name and build all of them.
        controls << d.addButton << d.printButton << d.deleteButton << d.exitButton;
        grid(d.table, d.grid);
        report(d.table, d.report);
    }
    void operator()(const ui::BrowseDef &d)
    {
        for (const auto &level : d.levels)
            column(d.table, level);
        grid(d.table, d.grid);
    }
    void operator()(const ui::ConditionDef &d)
    {
        for (const auto &f : d.fields) {
            controls << f.control << f.label;
            source(f.source);
        }
        for (const auto &k : d.kinds) {
            for (const auto &c : k.captions)
                controls << c.label;
            for (const auto &c : k.conditions) {
                column(d.table, c.column);
                if (!c.control.isEmpty())
                    controls << c.control;
                if (!c.operatorControl.isEmpty())
                    controls << c.operatorControl;
            }
            controls << k.alsoEnable;
        }
        // The run, print and exit buttons and the clear-after-query control are always required,
        // while the modify button is required only when named.
        controls << d.clearAfterQuery << d.role.runButton << d.role.printButton << d.role.exitButton;
        if (!d.role.modifyButton.isEmpty())
            controls << d.role.modifyButton;
        grid(d.table, d.grid);
        report(d.table, d.report);
        for (const auto &f : d.modify.fields)
            if (!f.column.isEmpty())
                column(d.table, f.column);
        grid(d.table, d.modify.grid);
        for (const charts::ChartDef &c : d.charts) {
            // Chart columns come from the group-by and unit lists plus the sum, score and name
            // columns, with empty names skipped.
            for (const QString &name : c.groupBy + c.unitColumns + QStringList{c.sumColumn, c.scoreColumn, c.nameColumn})
                if (!name.isEmpty())
                    column(d.table, name);
            if (!c.nameControl.isEmpty())
                controls << c.nameControl;
        }
    }
};

} // namespace

class DescriptorsTest : public QObject {
    Q_OBJECT
private slots:
    // Registration runs once before the slots; the descriptor list, createScreen and hasScreen
    // below depend on it.
    void initTestCase() { shell::registerAllScreens(); }

    void everyNamedColumnIsInTheSchema()
    {
        QVERIFY(!ui::describedScreens().empty());
        for (const ui::ScreenDescriptor &d : ui::describedScreens()) {
            Names names;
            std::visit(names, d);
            for (const auto &[table, column] : names.columns)
                QVERIFY2(data::schema::findColumn(table, column),
                         qPrintable(QStringLiteral("%1: %2.%3 is not in the schema").arg(ui::classNameOf(d), table, column)));
        }
    }

    void everyNamedControlIsOnTheBuiltScreen()
    {
        // Screens are built against a fresh program directory, and the recorder collects any
        // message raised while building them.
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        for (const ui::ScreenDescriptor &d : ui::describedScreens()) {
            const QString className = ui::classNameOf(d);
            std::unique_ptr<QDialog> screen(ui::createScreen(className, dir.context(), nullptr));
            QVERIFY2(screen, qPrintable(className));
            // The built dialog's object name must equal the class name it was created from.
            QCOMPARE(screen->objectName(), className);
            Names names;
            std::visit(names, d);
            for (const QString &control : std::as_const(names.controls))
                QVERIFY2(screen->findChild<QWidget *>(control),
                         qPrintable(QStringLiteral("%1 has no control %2").arg(className, control)));
        }
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.lastText())); // an empty school opens without errors
    }

    void everyCatalogueScreenIsRegistered()
    {
        for (const shell::CatalogueEntry &e : shell::catalogue()) {
            if (e.kind != shell::EntryKind::Screen)
                continue;
            // A screen still on the not-yet-built list must stay unregistered, so the list has to
            // shrink as soon as one is built; every other catalogue screen must be registered.
            if (kNotYetBuilt.contains(e.screenClass))
                QVERIFY2(!ui::hasScreen(e.screenClass), qPrintable(e.screenClass + " is built: take it off the list"));
            else
                QVERIFY2(ui::hasScreen(e.screenClass), qPrintable(e.screenClass + " is not registered"));
        }
    }
};

QTEST_MAIN(DescriptorsTest)
#include "test_descriptors.moc"
