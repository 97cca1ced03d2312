/*
 * Builds one statistics dialog from a Descriptor: a kind list, up to five condition boxes with
 * labels, a record grid and three buttons. Picking a kind re-captions labels and enables only its
 * boxes; picking a grade refills the class list. "统 计" turns the kind's conditions into a where
 * clause of bound values, loads the matching rows into the model and reports their number. "打 印"
 * writes any pending edit, then prints the last result. registerStatisticsScreen puts a copy of
 * the descriptor behind a factory under its class name.
 */
#include "screens/statisticsscreen.h"

#include "data/recordmodel.h"
#include "screens/messages.h"
#include "screens/report.h"
#include "screens/screenparts.h"
#include "screens/screenregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui::stats {

namespace {

const QString kCountCaption = QStringLiteral("统计提示");

// Field values run Value..Choice as 0..4, matching the slots of m_labels and the boxes array.
int indexOf(Field f) { return int(f); }

QComboBox *editableBox(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // Editable so a value outside the list can be typed; NoInsert keeps typed values out of the
    // list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(120);
    return box;
}

QLabel *captionLabel(const QString &name, const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

void replaceItems(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
    // Index -1 and an empty edit text, so no item looks chosen after a refill.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// Takes the first column of each result row as display text, in the order returned.
QStringList distinct(data::Database &db, const QString &sql, const QVariantList &params = {})
{
    const data::RecordSet set = db.query(sql, params);
    QStringList values;
    for (int r = 0; r < set.size(); ++r)
        values.push_back(data::displayText(set.value(r, 0)));
    return values;
}

} // namespace

// countMessage(3) gives "统计分析满足条件的3条信息！".
QString countMessage(int rows) { return QStringLiteral("统计分析满足条件的%1条信息！").arg(rows); }

// The base class is built before m_d, so it still reads the descriptor before it is moved.
StatisticsScreen::StatisticsScreen(Descriptor descriptor, const ScreenContext &context, QWidget *parent)
    : ScreenDialog(descriptor.className, descriptor.caption, descriptor.clientSize, true, parent),
      m_d(std::move(descriptor)), m_context(context)
{
    buildControls();
    // A store error while reading grades is reported by guarded and does not stop the screen from
    // opening.
    ui::guarded(this, [this] { fillGradeList(); });
}

void StatisticsScreen::buildControls()
{
    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(QStringLiteral("ComboBox1"));
    for (const Kind &k : m_d.kinds)
        m_kinds->addItem(k.name);
    // No kind is chosen at first; activated fires only on the operator's choice, so this does not
    // call kindPicked.
    m_kinds->setCurrentIndex(-1);
    m_kinds->setMinimumWidth(200);
    auto *kindLabel = captionLabel(m_d.kindLabelName, m_d.kindCaption, m_kinds, this);

    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("Edit1"));
    m_grade = editableBox(QStringLiteral("ComboBox2"), this);
    m_class = editableBox(QStringLiteral("ComboBox3"), this);
    // Slots follow the Field order; term and choice stay null when the descriptor has no such box,
    // and their labels are then never created.
    QWidget *boxes[5] = {m_value, m_grade, m_class, nullptr, nullptr};
    if (m_d.termBox) {
        m_term = editableBox(QStringLiteral("ComboBox4"), this);
        m_term->addItems(ui::termList());
        m_term->setCurrentIndex(-1);
        boxes[3] = m_term;
    }
    if (!m_d.choice.empty()) {
        m_choice = editableBox(QStringLiteral("ComboBox5"), this);
        m_choice->addItems(m_d.choice.front().items);
        m_choice->setCurrentIndex(-1);
        boxes[4] = m_choice;
    }
    for (int i = 0; i < 5; ++i)
        if (boxes[i])
            m_labels[i] = captionLabel(QStringLiteral("Label%1").arg(i + 1), m_d.labelCaptions[size_t(i)], boxes[i], this);

    auto *conditions = new QGridLayout;
    conditions->addWidget(kindLabel, 0, 0);
    conditions->addWidget(m_kinds, 0, 1, 1, 3);
    for (int i = 0; i < 5; ++i) {
        if (!boxes[i])
            continue;
        // Three pairs to a row below the kind row: Value, Grade, Class in row 1, Term and Choice
        // in row 2 at columns 0 and 2.
        const int row = 1 + i / 3;
        const int col = (i % 3) * 2;
        conditions->addWidget(m_labels[i], row, col);
        conditions->addWidget(boxes[i], row, col + 1);
        // Every condition box starts disabled until a kind enables it.
        m_labels[i]->setEnabled(false);
        boxes[i]->setEnabled(false);
    }
    for (int c : {1, 3, 5})
        conditions->setColumnStretch(c, 1);

    // Grid captions map field names to titles; fields not in the descriptor's grid are hidden by
    // layOutGrid.
    m_model = new data::RecordModel(this);
    m_model->setEditable(m_d.gridEditable);
    QHash<QString, QString> captions;
    for (const GridColumn &c : m_d.grid)
        captions.insert(c.field, c.caption);
    m_model->setCaptions(captions);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(m_d.caption);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setEditTriggers(m_d.gridEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                   | QAbstractItemView::AnyKeyPressed
                                             : QAbstractItemView::NoEditTriggers);
    if (m_d.infoBackground) {
        QPalette p = m_grid->palette();
        p.setColor(QPalette::Base, QColor(0xff, 0xff, 0xe1));
        m_grid->setPalette(p);
    }
    // Each new record set resets the model, so the columns are hidden and reordered again after
    // every count.
    connect(m_model, &QAbstractItemModel::modelReset, this, &StatisticsScreen::layOutGrid);
    // Until the first count the grid shows its column titles over no rows.
    ui::guarded(this, [this] { m_model->setRecordSet(data::RecordSet::openTable(*m_context.db, m_d.table, QStringLiteral("0"))); });
    // An edited row is stored when the operator leaves it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // Writes only when the current row moves to another row and an edit is pending;
                // moving within a row writes nothing.
                if (previous.isValid() && current.row() != previous.row() && m_model->hasPendingRow())
                    m_model->submit();
            });
    connect(m_model, &data::RecordModel::writeFailed, this,
            [this](const QString &message, const QString &reason) {
                // The reason, when given, follows the message after a blank line.
                ui::showError(this, reason.isEmpty() ? message : message + QStringLiteral("\n\n原因：") + reason);
            });

    m_countButton = button(QStringLiteral("Button1"), QStringLiteral("统 计"), this);
    m_printButton = button(QStringLiteral("Button2"), QStringLiteral("打 印"), this);
    m_exitButton = button(m_d.exitButton, QStringLiteral("退 出"), this);
    // Print stays disabled until "统 计" has been pressed once.
    m_printButton->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto *b : {m_countButton, m_printButton, m_exitButton})
        buttons->addWidget(b);

    auto *page = new QVBoxLayout(this);
    page->addLayout(conditions);
    page->addWidget(m_grid, 1);
    page->addLayout(buttons);

    connect(m_kinds, &QComboBox::activated, this, &StatisticsScreen::kindPicked);
    // A failed class read is reported through guarded.
    connect(m_grade, &QComboBox::activated, this, [this] { ui::guarded(this, [this] { gradePicked(); }); });
    connect(m_countButton, &QPushButton::clicked, this, [this] { count(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void StatisticsScreen::fillGradeList()
{
    // Grades in sorted order, one entry per distinct value, with none chosen.
    replaceItems(m_grade, distinct(*m_context.db, QStringLiteral("select distinct %1 from %2 order by %1").arg(m_d.gradeColumn, m_d.table)));
}

void StatisticsScreen::gradePicked()
{
    replaceItems(m_class, {}); // emptied first: a failed read leaves it empty
    // The classes of the grade in the edit text, which may be typed rather than picked.
    replaceItems(m_class, distinct(*m_context.db,
                                   QStringLiteral("select distinct %1 from %2 where %3=?").arg(m_d.classColumn, m_d.table, m_d.gradeColumn),
                                   {m_grade->currentText()}));
}

QWidget *StatisticsScreen::box(Field field) const
{
    switch (field) {
    case Field::Value: return m_value;
    case Field::Grade: return m_grade;
    case Field::Class: return m_class;
    case Field::Term: return m_term;
    case Field::Choice: return m_choice;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

// Null for Term or Choice when the descriptor gives no such box; kindPicked checks box(f) first.
QLabel *StatisticsScreen::label(Field field) const { return m_labels[indexOf(field)]; }

QString StatisticsScreen::boxText(Field field) const
{
    if (field == Field::Value)
        return m_value->text();
    // Every field but Value maps to a combo box or to null; an absent box reads as empty text.
    const auto *combo = static_cast<QComboBox *>(box(field));
    return combo ? combo->currentText() : QString();
}

void StatisticsScreen::kindPicked(int index)
{
    // Ignores -1 and any index past the descriptor's kinds.
    if (index < 0 || index >= int(m_d.kinds.size()))
        return;
    const Kind &kind = m_d.kinds[size_t(index)];
    // Captions for labels outside 1..5, or for labels whose box was never built, are skipped.
    for (const Caption &c : kind.captions)
        if (c.label >= 1 && c.label <= 5 && m_labels[c.label - 1])
            m_labels[c.label - 1]->setText(c.text);
    for (Field f : {Field::Value, Field::Grade, Field::Class, Field::Term, Field::Choice}) {
        if (!box(f))
            continue;
        // A box is enabled only when the kind lists its field; all other boxes present are
        // disabled.
        const bool on = std::find(kind.enabled.begin(), kind.enabled.end(), f) != kind.enabled.end();
        box(f)->setEnabled(on); // disabled boxes keep their texts
        label(f)->setEnabled(on);
    }
}

void StatisticsScreen::count()
{
    // With no kind chosen nothing is queried, but print is still enabled below.
    const int index = m_kinds->currentIndex();
    if (index >= 0 && index < int(m_d.kinds.size())) {
        // The conditions become a where clause of bound values: a quote in a
        // grade, class or name is compared like any other character.
        QStringList where;
        QVariantList params;
        // Conditions on columns A (Equals) and B (ZeroOrNot, "否") give "A=? and B=?" with the A
        // box's text and "0" bound in turn.
        for (const Condition &c : m_d.kinds[size_t(index)].conditions) {
            const QString text = boxText(c.field);
            // The text is bound even when empty, so an empty box matches only empty stored text.
            if (c.match == Match::Equals) {
                where << c.column + QStringLiteral("=?");
                params << text;
            } else if (text == QStringLiteral("否")) {
                where << c.column + QStringLiteral("=?");
                params << QStringLiteral("0");
            } else if (text == QStringLiteral("是")) {
                where << QStringLiteral("ifnull(%1,'')<>?").arg(c.column);
                params << QStringLiteral("0");
            } else {
                m_printButton->setEnabled(true); // no choice made: nothing runs, nothing is said
                return;
            }
        }
        const bool ran = ui::guarded(this, [&] {
            // A kind without conditions gives an empty clause here.
            m_model->setRecordSet(data::RecordSet::openTable(*m_context.db, m_d.table, where.join(QStringLiteral(" and ")), params));
            // Set only after openTable has returned, so a failed query leaves the previous state.
            m_hasResult = true;
            const int rows = m_model->rowCount();
            if (rows > 0)
                m_grid->setCurrentIndex(m_model->index(0, 0));
            // An empty result shows the descriptor's nothingCounted text instead of a count.
            ui::inform(this, rows > 0 ? countMessage(rows) : m_d.nothingCounted, kCountCaption);
        });
        // A failed query returns before print is enabled.
        if (!ran)
            return;
    }
    m_printButton->setEnabled(true);
}

void StatisticsScreen::print()
{
    // A pending edit is written first; if the write fails, nothing is printed.
    if (m_model->hasPendingRow() && !m_model->submit())
        return;
    // Before any count there is no result to print: refused like an empty one.
    report::printReport(this, m_d.report, m_hasResult ? m_model->recordSet() : data::RecordSet(), m_d.printRefused);
}

void StatisticsScreen::layOutGrid()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const QStringList names = m_model->recordSet().columnNames();
    for (int c = 0; c < names.size(); ++c)
        m_grid->setColumnHidden(c, true);
    int visual = 0;
    for (const GridColumn &g : m_d.grid) {
        const int c = m_model->recordSet().columnIndex(g.field);
        if (c < 0)
            continue;
        m_grid->setColumnHidden(c, false);
        // Shown columns take the grid's order: with grid [name, grade] over columns [id, grade,
        // name], name moves to visual 0, grade to 1, id stays hidden.
        header->moveSection(header->visualIndex(c), visual++);
    }
}

void registerStatisticsScreen(const Descriptor &descriptor)
{
    // The lambda keeps its own copy of the descriptor, and each screen gets a further copy of it.
    ui::registerScreen(descriptor.className, [descriptor](const ScreenContext &context, QWidget *parent) -> QDialog * {
        return new StatisticsScreen(descriptor, context, parent);
    });
}

} // namespace ui::stats
