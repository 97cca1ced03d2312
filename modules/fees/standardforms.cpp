// 基本费用设置增加 (TXfzjFrm) and 费用修改 (TXfxgFrm): a fee standard typed
// into the ten fee boxes of the slot form, whose captions are the fee types
// the class has for the term. A standard is written whole or not at all: its
// rows and total row in one transaction, a modify's delete and rewrite too.
#include "modules/fees/feedialogs.h"

#include "data/query.h"
#include "modules/fees/feerules.h"
#include "modules/fees/feescreens.h"
#include "screens/inputchecks.h"
#include "screens/messages.h"
#include "screens/pivot.h"
#include "screens/report.h"
#include "screens/screendialog.h"
#include "screens/screenparts.h"
#include "screens/slotform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace modules {

namespace {

ui::SlotFormDef feeBoxes()
{
    return {.count = fees::kFeeBoxes, .caption = "费用：", .perRow = 5, .table = "FYTab", .column = "F_Fy",
            .filters = {{"F_Nj", "ComboBox1"}, {"F_Class", "ComboBox2"}, {"F_Xq", "ComboBox3"}}};
}

// Grade, class and term boxes over the fee boxes: what both screens share.
class StandardForm : public ui::ScreenDialog {
protected:
    // m_db refers to *context.db, so that database must outlive the dialog. The grade list is
    // filled last, after the class handler is connected.
    StandardForm(const ui::Frame &frame, const ui::ScreenContext &context, QWidget *parent)
        : ScreenDialog(frame, parent), m_db(*context.db)
    {
        m_outer = new QVBoxLayout(this);
        auto *boxes = new QHBoxLayout;
        // Each selector is built through ui::createInput by kind and captioned by a label named
        // after it plus "Label". The selector gets stretch 1 in the row and its caption none.
        auto combo = [&](const char *name, const char *caption, ui::InputKind kind = ui::InputKind::Combo) {
            auto *box = qobject_cast<QComboBox *>(ui::createInput(kind, QString::fromLatin1(name), {}, this));
            boxes->addWidget(ui::createCaption(QString::fromUtf8(caption), QString::fromLatin1(name) + QStringLiteral("Label"), box,
                                               ui::CaptionColour::Plain, this));
            boxes->addWidget(box, 1);
            return box;
        };
        m_grade = combo("ComboBox1", "年级：");
        m_class = combo("ComboBox2", "班级：");
        m_term = combo("ComboBox3", "学期：", ui::InputKind::Term);
        m_outer->addLayout(boxes);
        m_fees = new ui::SlotForm(feeBoxes(), this);
        m_outer->addWidget(m_fees);
        // On a grade choice, the class list is emptied first and then refilled with the ClassTab
        // classes of that grade. If the read fails, the second setItems never runs, so the list
        // stays empty rather than showing another grade's classes.
        connect(m_grade, &QComboBox::activated, this, [this] {
            ui::guarded(this, [&] {
                ui::setItems(m_class, {});
                ui::setItems(m_class, ui::readValueList(m_db, ui::classCascade("ClassTab", "D_Bj", "D_Nj", "ComboBox1"),
                                                        {{"ComboBox1", m_grade->currentText()}}));
            });
        });
        ui::guarded(this, [&] { ui::setItems(m_grade, ui::readValueList(m_db, ui::gradeList("ClassTab", "D_Nj"))); });
    }

    // Keyed by the control names that feeBoxes' filters name. The slot form can then match F_Nj,
    // F_Class and F_Xq against the chosen grade, class and term.
    QHash<QString, QString> boxTexts() const
    {
        return {{"ComboBox1", m_grade->currentText()}, {"ComboBox2", m_class->currentText()}, {"ComboBox3", m_term->currentText()}};
    }
    // One term's standard: the XueFeiTab rows of the chosen grade, class and term. remove deletes
    // through this query and save replaces through it.
    data::Query standardOfTerm() const
    {
        return {.table = "XueFeiTab",
                .filters = {{.column = "X_Nj", .value = m_grade->currentText()},
                            {.column = "X_Class", .value = m_class->currentText()},
                            {.column = "X_Xq", .value = m_term->currentText()}}};
    }
    // Reads the fee types of the class and term into the captions; -1 when the
    // store fails. More than the boxes can hold is refused with a message.
    int readFeeTypes()
    {
        // The message text is built only for an over-count. For example, 12 fee types set for the
        // term give a message naming that term, then 12, then fees::kFeeBoxes.
        return m_fees->readFittingCaptions(
            this, m_db, boxTexts(),
            [&](int count) {
                return QStringLiteral("该班级%1设置了%2项费用，多于%3项，请先在班级费用设置中改正！")
                    .arg(m_term->currentText()).arg(count).arg(fees::kFeeBoxes);
            },
            QStringLiteral("错误提示"));
    }
    // Buttons are appended in call order, so the order of the calls in a constructor sets their
    // order from left to right.
    QPushButton *button(QHBoxLayout *row, const char *name, const char *text)
    {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    }

    data::Database &m_db;
    QVBoxLayout *m_outer;
    QComboBox *m_grade, *m_class, *m_term;
    ui::SlotForm *m_fees;
};

class StandardEntryScreen : public StandardForm {
public:
    StandardEntryScreen(const ui::ScreenContext &context, QWidget *parent)
        : StandardForm({.className = "TXfzjFrm", .caption = "基本费用设置增加", .clientSize = {760, 460}}, context, parent)
    {
        m_grid = new ui::PivotGrid(standardGrid().keyCaptions, this);
        m_outer->addWidget(m_grid, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        connect(button(buttons, "Button1", "增 加"), &QPushButton::clicked, this, &StandardEntryScreen::add);
        connect(button(buttons, "Button2", "打 印"), &QPushButton::clicked, this, &StandardEntryScreen::print);
        connect(button(buttons, "Button3", "删 除"), &QPushButton::clicked, this, &StandardEntryScreen::remove);
        connect(button(buttons, "Button4", "退 出"), &QPushButton::clicked, this, &QDialog::reject);
        buttons->addStretch(1);
        m_outer->addLayout(buttons);
        // Only the entry screen reads fee types on a term choice. The modify screen waits for its
        // 修 改 button.
        connect(m_term, &QComboBox::activated, this, &StandardEntryScreen::termChosen);
    }

private:
    void termChosen()
    {
        // Only a count of 0 is reported here. A failed read gives -1, and the refusal of too many
        // types carries its own message.
        if (readFeeTypes() == 0)
            ui::inform(this, QStringLiteral("请先为该班级设置%1的费用！").arg(m_term->currentText()), QStringLiteral("错误提示"));
    }

    void add()
    {
        if (!ui::boxesAcceptable(this))
            return;
        // The fee types are reread at add time, so the captions match the current grade, class and
        // term even if the term was not chosen again after a class change.
        const int count = readFeeTypes();
        if (count < 0)
            return;
        // A count of 0 writes nothing but still falls through to showClass. A count below 0 has
        // already returned.
        if (count > 0) {
            // fees::standardRows builds the rows from the captions and values at matching indexes.
            // A non-empty refusal stops the add before anything is written.
            const fees::StandardRows standard =
                fees::standardRows(m_grade->currentText(), m_class->currentText(), m_term->currentText(), m_fees->captions(), m_fees->values());
            if (!standard.refusal.isEmpty()) {
                ui::inform(this, standard.refusal, QStringLiteral("错误提示"));
                return;
            }
            if (!ui::guarded(this, [&] { data::appendRows(m_db, "XueFeiTab", standard.rows); }))
                return;
            // Runs only after a successful append, so a failed write leaves the typed amounts in
            // place for another try.
            m_fees->clearUsed();
            ui::inform(this, QStringLiteral("费用增加成功！"), QStringLiteral("提示"));
        }
        showClass();
    }

    // Every term of the chosen class, one grid row each.
    ui::PivotTable classTable()
    {
        // Default-constructed, so a failed read returns an empty table instead of stale rows.
        ui::PivotTable table;
        ui::guarded(this, [&] {
            // Filters on grade and class only, so the grid and the print show every term of the
            // class, one row each.
            table = ui::pivot(data::openRows(m_db, {.table = "XueFeiTab",
                                                     .filters = {{.column = "X_Nj", .value = m_grade->currentText()},
                                                                 {.column = "X_Class", .value = m_class->currentText()}}}),
                              standardGrid());
        });
        return table;
    }
    void showClass() { m_grid->showTable(classTable()); }

    void remove()
    {
        if (!ui::confirm(this, QStringLiteral("您真的要删除该学期费用吗？"), QStringLiteral("确认")))
            return;
        // The grid is not refreshed here; the deletion shows on the next showClass.
        if (ui::guarded(this, [&] { data::deleteRows(m_db, standardOfTerm()); }))
            ui::inform(this, QStringLiteral("费用删除成功！"), QStringLiteral("删除提示"));
    }

    void print()
    {
        const ui::PivotTable table = classTable();
        // The title is the grade, class and term texts joined, followed by 费用报表. The rows,
        // however, cover every term of the class.
        report::printGridReport(this, {.appCaption = standardGrid().reportCaption,
                                       .title = m_grade->currentText() + m_class->currentText() + m_term->currentText() +
                                                QStringLiteral("费用报表"),
                                       .headers = table.headers,
                                       .rows = table.rows});
    }

    ui::PivotGrid *m_grid;
};

class StandardModifyScreen : public StandardForm {
public:
    // Save starts disabled. load and save swap the two buttons, so a save is only possible after a
    // standard has been loaded.
    StandardModifyScreen(const ui::ScreenContext &context, QWidget *parent)
        : StandardForm({.className = "TXfxgFrm", .caption = "费用修改", .clientSize = {760, 200}, .fade = ui::Fade::None}, context, parent)
    {
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        m_load = button(buttons, "Button1", "修 改");
        m_save = button(buttons, "Button2", "修改存盘");
        connect(m_load, &QPushButton::clicked, this, &StandardModifyScreen::load);
        connect(m_save, &QPushButton::clicked, this, &StandardModifyScreen::save);
        connect(button(buttons, "Button3", "退 出"), &QPushButton::clicked, this, &QDialog::reject);
        buttons->addStretch(1);
        m_outer->addLayout(buttons);
        m_outer->addStretch(1);
        m_save->setEnabled(false);
    }

private:
    // The standard's rows into the boxes, the total row included, captioned by their fee types.
    void load()
    {
        QStringList types, amounts;
        // Types and amounts are collected row by row, so index i of each belongs to the same row.
        // A failed read or a term with no rows leaves the buttons as they were.
        const bool read = ui::guarded(this, [&] {
            const data::RecordSet rows = data::openRows(m_db, standardOfTerm());
            for (int r = 0; r < rows.size(); ++r) {
                types << rows.text(r, "X_Fylx");
                amounts << rows.text(r, "X_Xf");
            }
        });
        if (!read || types.isEmpty())
            return;
        // A fee type without a box would be dropped by the save: such a standard is not loaded.
        if (types.size() - types.count(fees::kTotalName) > fees::kFeeBoxes) {
            ui::inform(this, QStringLiteral("该学期的费用多于%1项，不能在此修改！").arg(fees::kFeeBoxes), QStringLiteral("错误提示"));
            return;
        }
        // Captions are set before values, and both keep the order the rows were read in.
        m_fees->showCaptions(types);
        m_fees->setValues(amounts);
        m_load->setEnabled(false);
        m_save->setEnabled(true);
    }

    // The shown fee types with their amounts replace the term's rows, with the
    // total computed afresh; the shown total is not stored as a fee.
    void save()
    {
        if (!ui::boxesAcceptable(this))
            return;
        QStringList types, amounts;
        const QStringList captions = m_fees->captions(), values = m_fees->values();
        // Captions and values are index-aligned. Skipping the box captioned fees::kTotalName keeps
        // the shown total out, and standardRows computes the total again from the rest.
        for (int i = 0; i < captions.size(); ++i)
            if (captions[i] != fees::kTotalName) {
                types << captions[i];
                amounts << values[i];
            }
        const fees::StandardRows standard =
            fees::standardRows(m_grade->currentText(), m_class->currentText(), m_term->currentText(), types, amounts);
        if (!standard.refusal.isEmpty()) {
            ui::inform(this, standard.refusal, QStringLiteral("错误提示"));
            return;
        }
        // Replaces the term's rows through standardOfTerm, the same query load read from.
        if (!ui::guarded(this, [&] { data::replaceRows(m_db, standardOfTerm(), standard.rows); }))
            return;
        m_fees->clearUsed();
        ui::inform(this, QStringLiteral("费用修改成功！"), QStringLiteral("提示"));
        // After success the boxes are disabled and load is enabled again, so another save needs a
        // fresh load.
        m_fees->disableAll();
        m_load->setEnabled(true);
        m_save->setEnabled(false);
    }

    QPushButton *m_load, *m_save;
};

} // namespace

// Each call builds a new dialog with the given parent and context.
QDialog *createStandardEntryScreen(const ui::ScreenContext &context, QWidget *parent) { return new StandardEntryScreen(context, parent); }
QDialog *createStandardModifyScreen(const ui::ScreenContext &context, QWidget *parent) { return new StandardModifyScreen(context, parent); }

} // namespace modules
