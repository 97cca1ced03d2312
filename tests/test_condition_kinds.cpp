// Every kind of every registered query and statistics screen, run on a
// generated fixture: the kind sets its captions, enables exactly its fields,
// finds the one row its conditions describe (not the decoy beside it), and
// says so with the screen's own message. A module's kinds are covered by
// declaring them.
#include "data/query.h"
#include "data/recordmodel.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "screens/conditionscreen.h"
#include "screens/describedscreens.h"
#include "screens/screenparts.h"
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {

// The value of a column in the row a kind should find, and in the decoy row it should not.
QVariant fixtureValue(const data::ColumnDef &c, bool decoy, const QSet<QString> &numericColumns)
{
    if (c.kind == data::ColumnKind::Date)
        return decoy ? QDate(2001, 1, 1) : QDate(2004, 5, 6);
    if (c.kind == data::ColumnKind::Integer || numericColumns.contains(c.name))
        return decoy ? QStringLiteral("0") : QStringLiteral("70");
    const QString text = decoy ? QStringLiteral("z") : QStringLiteral("a") + c.name;
    return c.width > 0 ? text.left(c.width) : text;
}

void setText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else if (auto *d = qobject_cast<QDateEdit *>(w))
        d->setDate(QDate::fromString(text, Qt::ISODate));
}

// Columns a screen compares as numbers or as zero-or-not.
QSet<QString> numericColumns(const ui::ConditionDef &def)
{
    QSet<QString> columns;
    for (const auto &k : def.kinds)
        for (const auto &c : k.conditions)
            if (c.match == ui::Match::Compare || c.match == ui::Match::ZeroOrNot || c.match == ui::Match::PositiveOrNot)
                if (const data::ColumnDef *col = data::schema::findColumn(def.table, c.column))
                    columns.insert(col->name);
    return columns;
}

} // namespace

class ConditionKindsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        shell::registerAllScreens();
        m_dir = std::make_unique<testing::ProgramDir>(); // one database for all kinds: each case empties its table
    }
    void cleanupTestCase() { m_dir.reset(); }

    void everyKind_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        for (const ui::ScreenDescriptor &d : ui::describedScreens())
            if (const auto *def = std::get_if<ui::ConditionDef>(&d))
                for (int k = 0; k < int(def->kinds.size()); ++k)
                    QTest::addRow("%s %d %s", qPrintable(def->className), k, qPrintable(def->kinds[size_t(k)].text))
                        << def->className << k;
    }
    void everyKind()
    {
        QFETCH(QString, className);
        QFETCH(int, kind);
        const ui::ConditionDef *def = nullptr;
        for (const ui::ScreenDescriptor &d : ui::describedScreens())
            if (const auto *c = std::get_if<ui::ConditionDef>(&d); c && c->className == className)
                def = c;
        QVERIFY(def);
        const ui::ConditionKind &k = def->kinds.at(size_t(kind));

        testing::ProgramDir &dir = *m_dir;
        data::deleteRows(dir.db(), {.table = def->table});
        const data::TableDef *table = data::schema::findTable(def->table);
        QVERIFY(table);
        const QSet<QString> numeric = numericColumns(*def);
        QVariantMap wanted, decoy;
        for (const data::ColumnDef &c : table->columns) {
            wanted.insert(c.name, fixtureValue(c, false, numeric));
            decoy.insert(c.name, fixtureValue(c, true, numeric));
        }
        // A fixed condition's row holds the fixed value.
        for (const ui::Condition &c : k.conditions)
            if (c.match == ui::Match::Fixed)
                wanted.insert(data::schema::findColumn(def->table, c.column)->name, c.value);
        auto rows = data::RecordSet::openTable(dir.db(), def->table);
        rows.insert(wanted);
        rows.insert(decoy);

        testing::MessageRecorder messages;
        std::unique_ptr<QDialog> screen(ui::createScreen(className, dir.context(), nullptr));
        auto *s = dynamic_cast<ui::ConditionScreen *>(screen.get());
        QVERIFY(s);
        s->pickKind(kind);

        // Captions set, exactly the kind's fields enabled.
        for (const ui::LabelCaption &c : k.captions)
            QCOMPARE(s->findChild<QLabel *>(c.label)->text(), c.caption);
        QSet<QString> enabled(k.alsoEnable.begin(), k.alsoEnable.end());
        for (const ui::Condition &c : k.conditions)
            enabled << c.control << c.operatorControl;
        for (const ui::ConditionField &f : def->fields) {
            const bool on = f.alwaysEnabled || enabled.contains(f.control);
            QVERIFY2(s->findChild<QWidget *>(f.control)->isEnabled() == on, qPrintable(f.control));
            QVERIFY2(s->findChild<QLabel *>(f.label)->isEnabled() == on, qPrintable(f.label));
        }

        // The boxes hold the wanted row's values; the decoy differs in every column.
        for (const ui::Condition &c : k.conditions) {
            if (c.control.isEmpty())
                continue;
            const QString column = data::schema::findColumn(def->table, c.column)->name;
            QString text = data::displayText(wanted.value(column));
            if (c.match == ui::Match::ZeroOrNot || c.match == ui::Match::PositiveOrNot)
                text = QStringLiteral("是");
            if (wanted.value(column).typeId() == QMetaType::QDate)
                text = wanted.value(column).toDate().toString(Qt::ISODate);
            setText(s->findChild<QWidget *>(c.control), text);
            if (!c.operatorControl.isEmpty())
                setText(s->findChild<QWidget *>(c.operatorControl), QStringLiteral("="));
        }
        s->run();
        const int expected = k.conditions.empty() ? 2 : 1;
        QCOMPARE(s->found(), expected); // grid rows, or groups on a term grid
        if (!def->role.tellsCount) {
            QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.lastText())); // a selection that found rows says nothing
            return;
        }
        QCOMPARE(messages.lastText(), def->role.foundText.arg(expected));
        QCOMPARE(messages.lastCaption(), def->role.messageCaption);
    }

private:
    std::unique_ptr<testing::ProgramDir> m_dir;
};

QTEST_MAIN(ConditionKindsTest)
#include "test_condition_kinds.moc"
