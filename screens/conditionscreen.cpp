/*
 * Runs a condition screen. The constructor lays out the kind box, the condition fields, a record
 * grid or a pivot grid, an optional chart page and the button row. Picking a kind changes the
 * label captions and enables that kind's fields. run turns the kind's conditions into a query,
 * loads the result into the record model or the pivot grid, and remembers the query, the kind and
 * the count. The chart page redraws from that remembered query only when it is looked at. Printing
 * uses the same query and refuses to print before a run or when the result is empty.
 */
#include "screens/conditionscreen.h"

#include "charts/chartdata.h"
#include "charts/chartpanel.h"
#include "data/recordmodel.h"
#include "screens/chartsheet.h"
#include "screens/enterkeys.h"
#include "screens/messages.h"
#include "screens/modifyscreen.h"
#include "screens/pivot.h"
#include "screens/screenregistry.h"
#include "screens/screenparts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace ui {

namespace {

// The least a screen shows its chart page at.
constexpr QSize kChartScreenSize(760, 560);

} // namespace

ConditionRole queryRole(const QString &kindCaption)
{
    // Only the kind caption is set, so every other role text keeps its default.
    ConditionRole role;
    role.kindCaption = kindCaption;
    return role;
}

ConditionRole statisticsRole(const QString &nothingCounted, const QString &printRefused, const QString &exitButton)
{
    // A statistics role has no modify button, so buildButtons makes none. The found text takes the
    // row count through its %1.
    return ConditionRole{
        .runCaption = QStringLiteral("统 计"),
        .messageCaption = QStringLiteral("统计提示"),
        .foundText = QStringLiteral("统计分析满足条件的%1条信息！"),
        .emptyText = nothingCounted,
        .refusalText = printRefused,
        .kindCaption = QStringLiteral("统计类型："),
        .runButton = QStringLiteral("Button1"),
        .modifyButton = {},
        .printButton = QStringLiteral("Button2"),
        .exitButton = exitButton,
    };
}

ValueSource gradeList(const QString &table, const QString &gradeColumn)
{
    // A list with no filters is filled once by buildFields, while the screen is being built.
    return ValueSource{.table = table, .column = gradeColumn, .ordered = true};
}

ValueSource classCascade(const QString &table, const QString &classColumn, const QString &gradeColumn, const QString &gradeControl)
{
    // The single filter takes the grade column's value from the grade control. The same control
    // triggers the refill, so picking a grade reloads the classes of that grade.
    return ValueSource{.table = table, .column = classColumn, .filters = {{gradeColumn, gradeControl}}, .refillOn = gradeControl};
}

ConditionScreen::ConditionScreen(ConditionDef def, const ScreenContext &context, QWidget *parent)
    : ScreenDialog({.className = def.className, .caption = def.caption, .clientSize = def.clientSize}, parent),
      m_def(std::move(def)), m_context(context), m_db(*context.db), m_model(new data::RecordModel(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    buildFields(form);
    outer->addLayout(form);

    // The modify screen writes through the result, so a query result is always changeable.
    m_model->setEditable(m_def.grid.editable || !m_def.modify.className.isEmpty());
    connect(m_model, &data::RecordModel::writeFailed, this, [this](const QString &message, const QString &) {
        // Write errors are shown over whatever modal dialog is on top, such as an open modify
        // screen, and over this screen when no modal dialog is open.
        QWidget *owner = QApplication::activeModalWidget();
        showError(owner ? owner : this, message);
    });
    // Until the first run the grid shows its column titles over no rows.
    guarded(this, [&] { m_model->setRecordSet(data::openRows(m_db, {.table = m_def.table, .noRows = true})); });
    // A pivot screen puts a PivotGrid in place of the model's grid. Either grid is stored in
    // m_grid, so later code deals with one grid. The record model still exists and holds the empty
    // set loaded above.
    if (m_def.pivot.isSet()) {
        m_pivot = new PivotGrid(m_def.pivot.keyCaptions, this);
        m_grid = m_pivot;
    } else {
        m_grid = createGrid(m_model, m_def.table, m_def.grid, this);
    }
    if (m_def.charts.empty())
        outer->addWidget(m_grid, 1);
    else
        buildChartPage(outer);
    buildButtons(outer);
}

// Only an editable grid counts as holding unsaved input; a pending row in a read-only grid is
// ignored.
bool ConditionScreen::hasUnsavedInput() const { return m_def.grid.editable && m_model->hasPendingRow(); }

void ConditionScreen::buildChartPage(QVBoxLayout *outer)
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("ResultPages"));
    m_pages->setAccessibleName(QStringLiteral("统计结果"));
    m_pages->addTab(m_grid, QStringLiteral("表格"));
    QStringList titles;
    for (const charts::ChartDef &c : m_def.charts)
        titles << c.title;
    m_chartPanel = new charts::ChartPanel(titles, m_pages);
    m_pages->addTab(m_chartPanel, QStringLiteral("图表"));
    outer->addWidget(m_pages, 1);
    // Charts are worked out when they are looked at, not with every run;
    // a small screen grows to give the chart room to be read.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (m_pages->currentWidget() != m_chartPanel)
            return;
        // For example, a 600×400 screen grows to 760×560, an 800×500 screen becomes 800×560, and a
        // screen of at least 760×560 is left alone.
        if (const QSize wanted = size().expandedTo(kChartScreenSize); wanted != size()) {
            // setFixedSize sets the minimum and maximum together, so the screen grows but stays
            // fixed.
            if (minimumSize() == maximumSize()) // a screen of fixed size keeps a fixed size
                setFixedSize(wanted);
            else
                resize(wanted);
        }
        // The chart is worked out again only when a run has happened since it was last drawn.
        if (m_chartStale)
            refreshChart();
    });
    connect(m_chartPanel, &charts::ChartPanel::chartPicked, this, &ConditionScreen::refreshChart);
}

std::optional<charts::ChartData> ConditionScreen::pickedChart()
{
    // With no chart panel the index is -1, and the range check below then returns nothing.
    const int picked = m_chartPanel ? m_chartPanel->currentChart() : -1;
    if (!m_lastQuery || picked < 0 || picked >= int(m_def.charts.size()))
        return std::nullopt;
    charts::ChartSource source{.query = *m_lastQuery};
    // The chart groups rows by the same columns that run used for the pivot grid, which are the
    // key columns when no group columns are given.
    if (m_pivot)
        source.sameGroup = m_def.pivot.groupColumns.isEmpty() ? m_def.pivot.keyColumns : m_def.pivot.groupColumns;
    // The box texts are read at this moment, not at run time, so a box edited after the run shows
    // its new text in the chart.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        source.boxTexts.insert(it.key(), inputText(it.value()));
    // Controls are taken from the kind that last ran, not from the kind now shown in the box.
    for (const Condition &c : m_def.kinds.at(size_t(m_lastKind)).conditions)
        if (!c.control.isEmpty())
            source.kindControls.insert(c.control);
    return charts::chartData(m_db, m_def.charts.at(size_t(picked)), source);
}

void ConditionScreen::refreshChart()
{
    if (!m_chartPanel)
        return;
    // Cleared first, so a missing run or a failed read is not retried on every switch to the chart
    // page. Only the next run marks the chart stale again.
    m_chartStale = false;
    if (!m_lastQuery) {
        m_chartPanel->showText(QStringLiteral("请先选择统计类型并统计，再看图表。"));
        return;
    }
    std::optional<charts::ChartData> data;
    if (!guarded(this, [&] { data = pickedChart(); })) {
        m_chartPanel->showText(QStringLiteral("图表的数据未能读出，表格中的统计结果不受影响。"));
        return;
    }
    // When there is no data, because the picked index is out of range, the panel keeps what it
    // showed before.
    if (data)
        m_chartPanel->showData(*data);
}

void ConditionScreen::showChart()
{
    if (!m_pages)
        return;
    // Setting the page that is already current would not emit currentChanged, so the chart is
    // redrawn here directly. Otherwise switching pages runs the handler, which redraws when the
    // chart is stale.
    if (m_pages->currentWidget() == m_chartPanel)
        refreshChart();
    else
        m_pages->setCurrentWidget(m_chartPanel);
}

void ConditionScreen::buildFields(QGridLayout *form)
{
    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(QStringLiteral("ComboBox1"));
    for (const ConditionKind &k : m_def.kinds)
        m_kinds->addItem(k.text);
    // No kind is selected at the start, so run loads nothing until one is picked, although it
    // still enables the buttons.
    m_kinds->setCurrentIndex(-1);
    m_kinds->setMinimumWidth(200);
    // The default label name follows on from the field labels: with three fields the kind caption
    // is Label4.
    const QString kindLabel = m_def.kindLabel.isEmpty() ? QStringLiteral("Label%1").arg(m_def.fields.size() + 1) : m_def.kindLabel;
    auto *kindCaption = createCaption(m_def.role.kindCaption, kindLabel, m_kinds, CaptionColour::Plain, this);
    kindCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(kindCaption, 0, 0);
    form->addWidget(m_kinds, 0, 1, 1, 3);
    // activated is emitted only on a user's choice, not by the setCurrentIndex call inside
    // pickKind, so that call does not start pickKind again.
    connect(m_kinds, &QComboBox::activated, this, &ConditionScreen::pickKind);

    // A fieldsPerRow of zero or less is treated as one field per row.
    const int perRow = std::max(1, m_def.fieldsPerRow);
    int i = 0;
    for (const ConditionField &f : m_def.fields) {
        QWidget *w = createInput(f.kind, f.control, f.items, this);
        QLabel *label = createCaption(f.caption, f.label, w, CaptionColour::Plain, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Row 0 holds the kind box. With two fields per row, i = 2 goes to row 2 with its caption
        // in column 0 and its box in column 1, and i = 3 goes to row 2 in columns 2 and 3.
        const int row = 1 + i / perRow, col = (i % perRow) * 2;
        form->addWidget(label, row, col);
        form->addWidget(w, row, col + 1);
        // Condition fields start disabled with their captions, unless no kind ever disables them.
        w->setEnabled(f.alwaysEnabled);
        label->setEnabled(f.alwaysEnabled);
        // Fields and labels are looked up later by control name and label name. QHash::insert
        // replaces, so a repeated name keeps only the last widget.
        m_fields.insert(f.control, w);
        m_labels.insert(f.label, label);
        ++i;
    }
    for (int c = 0; c < perRow; ++c)
        form->setColumnStretch(c * 2 + 1, 1);

    // Value lists: the unfiltered ones now, the cascades when their box is picked.
    for (const ConditionField &f : m_def.fields) {
        if (f.source.table.isEmpty())
            continue;
        if (f.source.filters.empty())
            refill(f);
        else if (auto *trigger = qobject_cast<QComboBox *>(field(f.source.refillOn)))
            connect(trigger, &QComboBox::activated, this, [this, &f] { refill(f); });
    }
}

void ConditionScreen::buildButtons(QVBoxLayout *outer)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Buttons are added in call order between two stretches, so the row reads run, modify, print,
    // exit.
    auto button = [this, buttons](const QString &name, const QString &text, void (ConditionScreen::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    const ConditionRole &role = m_def.role;
    QPushButton *runButton = button(role.runButton, role.runCaption, &ConditionScreen::run);
    enterPresses(m_fields.values(), runButton);
    if (!role.modifyButton.isEmpty()) {
        m_modify = button(role.modifyButton, QStringLiteral("修 改"), &ConditionScreen::openModify);
        // Modify stays disabled until the first run, and print does too unless the role sets
        // printFromStart.
        m_modify->setEnabled(false);
    }
    m_print = button(role.printButton, QStringLiteral("打 印"), &ConditionScreen::printResult);
    m_print->setEnabled(role.printFromStart);
    button(role.exitButton, QStringLiteral("退 出"), &ConditionScreen::reject);
    buttons->addStretch(1);
    outer->addLayout(buttons);
}

void ConditionScreen::refill(const ConditionField &target)
{
    auto *box = qobject_cast<QComboBox *>(field(target.control));
    if (!box)
        return;
    setItems(box, {}); // emptied first: a failed read leaves it empty
    guarded(this, [&] {
        QHash<QString, QString> values;
        // Each filter reads its control's text at refill time, so the class list follows the grade
        // box as it stands when the grade is picked.
        for (const auto &f : target.source.filters)
            values.insert(f.control, inputText(field(f.control)));
        setItems(box, readValueList(m_db, target.source, values));
    });
}

void ConditionScreen::pickKind(int index)
{
    // An out-of-range index, including -1, is ignored.
    if (index < 0 || index >= int(m_def.kinds.size()))
        return;
    const ConditionKind &kind = m_def.kinds.at(size_t(index));
    m_kinds->setCurrentIndex(index); // as picked, also when a kind is chosen from code
    // A caption whose label is not on this screen is skipped.
    for (const LabelCaption &c : kind.captions)
        if (QLabel *label = m_labels.value(c.label))
            setCaption(label, c.caption);
    // The enabled set is the kind's extra controls plus each condition's value box and operator
    // box.
    QSet<QString> enabled(kind.alsoEnable.begin(), kind.alsoEnable.end());
    for (const Condition &c : kind.conditions) {
        if (!c.control.isEmpty())
            enabled.insert(c.control);
        if (!c.operatorControl.isEmpty())
            enabled.insert(c.operatorControl);
    }
    // Fields of other kinds are disabled but keep their texts.
    for (const ConditionField &f : m_def.fields) {
        const bool on = f.alwaysEnabled || enabled.contains(f.control);
        // buildFields put every defined field into both maps, so each lookup here finds a widget.
        field(f.control)->setEnabled(on);
        m_labels.value(f.label)->setEnabled(on);
    }
}

std::optional<data::Query> ConditionScreen::queryOf(const ConditionKind &kind)
{
    data::Query query{.table = m_def.table};
    for (const Condition &c : kind.conditions) {
        // A condition with no control reads an empty text, and Fixed ignores the text and uses
        // c.value.
        const QString text = c.control.isEmpty() ? QString() : inputText(field(c.control));
        switch (c.match) {
        case Match::Equals:
            query.filters.push_back({.column = c.column, .value = text});
            break;
        case Match::Fixed:
            query.filters.push_back({.column = c.column, .value = c.value});
            break;
        // "否" filters the column as equal to "0" and "是" as not equal to it; any other text ends
        // the query with no message.
        case Match::ZeroOrNot:
            if (text == QStringLiteral("否"))
                query.filters.push_back({.column = c.column, .value = QStringLiteral("0")});
            else if (text == QStringLiteral("是"))
                query.filters.push_back({.column = c.column, .value = QStringLiteral("0"), .op = data::Compare::NotEqual});
            else
                return std::nullopt; // no choice made: nothing runs, nothing is said
            break;
        // This is a numeric test: "是" keeps values greater than 0, and "否" keeps values of 0 or
        // less.
        case Match::PositiveOrNot:
            if (text == QStringLiteral("是"))
                query.filters.push_back({.column = c.column, .value = 0, .op = data::Compare::Greater, .numeric = true});
            else if (text == QStringLiteral("否"))
                query.filters.push_back({.column = c.column, .value = 0, .op = data::Compare::LessOrEqual, .numeric = true});
            else
                return std::nullopt;
            break;
        // The operator is checked first and the number second. For example, "12.5" passes a
        // decimal condition but fails a whole-number one, which tells the user and builds no
        // query.
        case Match::Compare: {
            data::Compare op;
            if (!data::compareFromText(inputText(field(c.operatorControl)), op)) {
                inform(this, QStringLiteral("请先选择比较运算符（>、<、=、>=、<=、<>）。"), m_def.role.messageCaption);
                return std::nullopt;
            }
            // The text is trimmed before the test, so spaces around the number do not make it
            // fail.
            bool number = false;
            if (c.wholeNumber)
                text.trimmed().toLongLong(&number);
            else
                text.trimmed().toDouble(&number);
            if (!number) {
                const QString wanted = c.wholeNumber ? QStringLiteral("请输入一个整数。") : QStringLiteral("请输入一个数。");
                // The box's accessible name comes first in the message, so the user sees which box
                // holds the bad value.
                inform(this, field(c.control)->accessibleName() + wanted, m_def.role.messageCaption);
                return std::nullopt;
            }
            query.filters.push_back({.column = c.column, .value = text, .op = op, .numeric = true});
            break;
        }
        }
    }
    // Every condition of the kind adds its filter to the one query; a kind with no conditions
    // names only the table.
    return query;
}

void ConditionScreen::run()
{
    const int index = m_kinds->currentIndex();
    if (index >= 0 && index < int(m_def.kinds.size())) {
        const ConditionKind &kind = m_def.kinds.at(size_t(index));
        // A pending edit is stored first. If storing it fails the run stops, and neither the grid
        // nor the remembered state changes.
        if (m_model->hasPendingRow() && !m_model->submit())
            return;
        const std::optional<data::Query> query = queryOf(kind);
        if (query) {
            if (m_pivot) {
                // Whole groups (a term's standard, a student's score sheet) found by any of their rows.
                m_pivot->clearRows();
                const QStringList &groups = m_def.pivot.groupColumns.isEmpty() ? m_def.pivot.keyColumns : m_def.pivot.groupColumns;
                // If the read fails the run returns here, before the buttons are enabled. The
                // pivot rows were already cleared, but the remembered query and count stay as they
                // were.
                if (!guarded(this, [&] { m_pivot->showTable(pivot(data::openGroupsOf(m_db, *query, groups), m_def.pivot)); }))
                    return;
            } else if (!guarded(this, [&] { m_model->setRecordSet(data::openRows(m_db, *query)); })) {
                return;
            }
            // All of this is recorded only after a successful load, so charts and printing always
            // use the last query that loaded.
            m_hasResult = true;
            m_lastQuery = *query;
            m_lastKind = index;
            // The chart is always marked stale here, but it is redrawn now only when the chart
            // page is showing; otherwise it waits for the next switch.
            m_chartStale = true;
            if (m_pages && m_pages->currentWidget() == m_chartPanel)
                refreshChart();
            // On a pivot screen the count is the number of grid rows, which are groups, not
            // records.
            const int found = m_pivot ? m_pivot->rowCount() : m_model->rowCount();
            m_found = found;
            if (found > 0)
                makeRowCurrent(m_grid, 0);
            const QString empty = kind.emptyText.isEmpty() ? m_def.role.emptyText : kind.emptyText;
            // For example, with tellsCount off, 5 found rows give no message, while 0 found rows
            // give the empty text, using the kind's own text when it has one.
            if (found == 0 || m_def.role.tellsCount)
                inform(this, found == 0 ? empty : m_def.role.foundText.arg(found), m_def.role.messageCaption);
            for (const QString &control : m_def.clearAfterQuery)
                if (QWidget *w = field(control))
                    clearInput(w);
        }
    }
    // The buttons are enabled even when no kind is picked or queryOf built no query.
    if (m_modify)
        m_modify->setEnabled(true);
    m_print->setEnabled(true);
}

void ConditionScreen::openModify()
{
    // With no record shown there is nothing to modify: no screen opens, nothing is said to be saved.
    const bool empty = !m_def.pivot.modifyScreen.isEmpty() ? m_pivot->table().rows.isEmpty()
                                                           : !m_def.modify.className.isEmpty() && m_model->rowCount() == 0;
    if (empty) {
        inform(this, QStringLiteral("没有可修改的记录，请先查询出要修改的记录！"), QStringLiteral("修改提示"));
        return;
    }
    if (!m_def.pivot.modifyScreen.isEmpty()) {
        // A screen of its own that loads what it changes.
        const std::unique_ptr<QDialog> screen(createScreen(m_def.pivot.modifyScreen, m_context, this));
        if (!screen)
            return;
        const int row = m_pivot->currentRow();
        // Only a screen that is a PivotRowTaker gets the row: the key columns and that many
        // leading cells of the current row, so two key columns give the first two cells.
        if (auto *taker = dynamic_cast<PivotRowTaker *>(screen.get()); taker && row >= 0 && row < m_pivot->table().rows.size())
            taker->takeRow(m_def.pivot.keyColumns, m_pivot->table().rows[row].mid(0, m_def.pivot.keyColumns.size()));
        screen->exec();
        return;
    }
    if (m_def.modify.className.isEmpty())
        return;
    // The pending edit is stored first so that the modify screen works on stored rows.
    if (m_model->hasPendingRow() && !m_model->submit())
        return;
    const QModelIndex current = m_grid->currentIndex();
    // The modify screen gets -1 as its row when the grid has no current index.
    ModifyScreen screen(m_def.modify, m_model, current.isValid() ? current.row() : -1, this);
    screen.exec();
    // One result, one current row: the grid stands where the modify screen left it.
    if (screen.currentRow() >= 0)
        makeRowCurrent(m_grid, screen.currentRow());
}

void ConditionScreen::printResult()
{
    if (m_model->hasPendingRow() && !m_model->submit())
        return;
    // Before any run, and for a run that found nothing, there is nothing to print.
    const bool printsEmpty = m_pivot && m_def.role.printsEmpty;
    // A record screen whose run found 0 rows refuses to print. A pivot screen with printsEmpty
    // prints even before any run.
    if (!printsEmpty && (!m_hasResult || (m_pivot ? m_found : m_model->rowCount()) == 0)) {
        inform(this, m_def.role.refusalText, QStringLiteral("打印提示"));
        return;
    }
    // The picked chart goes with the rows as a native spreadsheet chart.
    std::optional<report::SheetChart> chart;
    // If the chart cannot be read, nothing is printed. A chart that reads as empty is left out and
    // the rows print without it.
    if (!guarded(this, [&] {
            if (const auto data = pickedChart(); data && !data->isEmpty())
                chart = sheetChartOf(*data);
        }))
        return;
    const report::SheetChart *sheetChart = chart ? &*chart : nullptr;
    if (m_pivot) {
        // The title texts map "kind" to the picked kind and each control name to the text in its
        // box.
        QHash<QString, QString> texts{{QStringLiteral("kind"), m_kinds->currentText()}};
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            texts.insert(it.key(), inputText(it.value()));
        const PivotTable shown = withKeysInOrder(m_pivot->table(), m_def.pivot.keyCaptions, m_def.pivot.reportKeyOrder);
        report::printGridReport(this, {.appCaption = m_def.pivot.reportCaption,
                                       .title = fillTitle(m_def.pivot.reportTitle, texts),
                                       .headers = shown.headers,
                                       .rows = shown.rows},
                                {}, sheetChart);
        return;
    }
    // A record screen prints the model's record set through the screen's report definition, and
    // the same refusal text is passed on.
    guarded(this, [&] { report::printReport(this, m_def.report, m_model->recordSet(), m_def.role.refusalText, sheetChart); });
}

} // namespace ui
