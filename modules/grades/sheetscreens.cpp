// 学生成绩增加 (TCjzjFrm) and 学生成绩修改 (TCjxgFrm): one student's scores
// for a term in the course boxes. A sheet is written whole or not at all: its
// course rows with the 总分 and 平均分 rows in one transaction, a modify's
// delete and rewrite too.
#include "modules/grades/sheetdialogs.h"

#include "data/query.h"
#include "modules/grades/graderules.h"
#include "modules/grades/gradescreens.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace modules {

namespace {

const QString kError = QStringLiteral("错误提示");

// Where the rows of a sheet come from: grade, class, term and student number.
struct SheetKey {
    QString grade, klass, term, number;

    data::Query rows() const
    {
        return {.table = "CJTab",
                .filters = {{.column = "C_Nj", .value = grade},
                            {.column = "C_Class", .value = klass},
                            {.column = "C_Xh", .value = number},
                            {.column = "C_Xq", .value = term}}};
    }
};

// Grade, class, term, student number and name over the twelve course boxes:
// what the add and modify screens share. Lists come from `listTable`.
class SheetForm : public ui::ScreenDialog {
protected:
    struct Lists {
        ui::ValueSource grades, classes, numbers, name;
    };

    SheetForm(const ui::Frame &frame, const ui::ScreenContext &context, const Lists &lists, QWidget *parent)
        : ScreenDialog(frame, parent), m_db(*context.db), m_lists(lists)
    {
        m_outer = new QVBoxLayout(this);
        m_outer->setContentsMargins(8, 8, 8, 8);
        m_outer->setSpacing(6);
        auto *boxes = new QGridLayout;
        boxes->setHorizontalSpacing(6);
        auto add = [&](QWidget *box, const char *caption, const char *label, int row, int col) {
            QLabel *l = ui::createCaption(QString::fromUtf8(caption), QString::fromLatin1(label), box, ui::CaptionColour::Plain, this);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            boxes->addWidget(l, row, col * 2);
            boxes->addWidget(box, row, col * 2 + 1);
        };
        auto combo = [&](const char *name, ui::InputKind kind = ui::InputKind::Combo) {
            return qobject_cast<QComboBox *>(ui::createInput(kind, QString::fromLatin1(name), {}, this));
        };
        m_grade = combo("ComboBox1");
        m_class = combo("ComboBox2");
        m_term = combo("ComboBox3", ui::InputKind::Term);
        m_number = combo("ComboBox4");
        m_name = qobject_cast<QLineEdit *>(ui::createInput(ui::InputKind::Line, QStringLiteral("Edit13"), {}, this));
        add(m_grade, "年级：", "Label13", 0, 0);
        add(m_class, "班级：", "Label14", 0, 1);
        add(m_term, "学期：", "Label15", 0, 2);
        add(m_number, "学号：", "Label16", 1, 0);
        add(m_name, "姓名：", "Label17", 1, 1);
        for (int c = 0; c < 3; ++c)
            boxes->setColumnStretch(c * 2 + 1, 1);
        m_outer->addLayout(boxes);

        // Twelve course boxes in two columns of six: odd numbers left, even right.
        m_scores = new ui::SlotForm({.count = grades::kCourseBoxes, .caption = "课程：", .perRow = 2, .table = "BaseKCTab",
                                     .column = "B_Kcmc", .filters = {{"B_Nj", "ComboBox1"}, {"B_Class", "ComboBox2"}, {"B_Xq", "ComboBox3"}}},
                                    this);
        m_outer->addWidget(m_scores);

        ui::guarded(this, [&] { ui::setItems(m_grade, ui::readValueList(m_db, m_lists.grades)); });
        connect(m_grade, &QComboBox::activated, this, [this] {
            refill(m_class, m_lists.classes);
            ui::setItems(m_number, {});
            m_name->clear();
            m_scores->disableAll();
        });
        connect(m_class, &QComboBox::activated, this, [this] {
            refill(m_number, m_lists.numbers);
            m_name->clear();
        });
        connect(m_number, &QComboBox::activated, this, [this] {
            m_name->clear();
            ui::guarded(this, [&] { m_name->setText(ui::readValueList(m_db, m_lists.name, boxTexts()).value(0)); });
        });
    }

    QHash<QString, QString> boxTexts() const
    {
        return {{"ComboBox1", m_grade->currentText()}, {"ComboBox2", m_class->currentText()},
                {"ComboBox3", m_term->currentText()}, {"ComboBox4", m_number->currentText()}};
    }
    SheetKey key() const { return {m_grade->currentText(), m_class->currentText(), m_term->currentText(), m_number->currentText()}; }

    void refill(QComboBox *box, const ui::ValueSource &source)
    {
        ui::setItems(box, {}); // emptied first: a failed read leaves it empty
        ui::guarded(this, [&] { ui::setItems(box, ui::readValueList(m_db, source, boxTexts())); });
    }

    // The courses of the class for the term into the captions; -1 when the
    // store fails or there are more courses than boxes (told).
    int readCourses()
    {
        return m_scores->readFittingCaptions(
            this, m_db, boxTexts(),
            [&](int count) {
                return QStringLiteral("该班级%1设置了%2门课程，多于%3门，请先在课程设置中改正！")
                    .arg(m_term->currentText()).arg(count).arg(grades::kCourseBoxes);
            },
            kError);
    }

    // The sheet the boxes hold, or nothing when a score is refused (told).
    std::optional<std::vector<QVariantMap>> sheetOfBoxes(const QString &name)
    {
        if (!ui::boxesAcceptable(this))
            return std::nullopt;
        const grades::SheetRows sheet = grades::sheetRows({m_grade->currentText(), m_class->currentText(), name, m_number->currentText()},
                                                          m_term->currentText(), m_scores->captions(), m_scores->values());
        if (!sheet.refusal.isEmpty()) {
            ui::inform(this, sheet.refusal, kError);
            return std::nullopt;
        }
        return sheet.rows;
    }

    QPushButton *button(QHBoxLayout *row, const char *name, const char *text)
    {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    }

    data::Database &m_db;
    const Lists m_lists;
    QVBoxLayout *m_outer;
    QComboBox *m_grade, *m_class, *m_term, *m_number;
    QLineEdit *m_name;
    ui::SlotForm *m_scores;
};

// 学生成绩增加: lists of the course settings and the archives; the grid shows
// the class's sheets for the term.
class GradeEntryScreen : public SheetForm {
public:
    GradeEntryScreen(const ui::ScreenContext &context, QWidget *parent)
        : SheetForm({.className = "TCjzjFrm", .caption = "学生成绩增加", .clientSize = {760, 560}}, context,
                    {.grades = ui::gradeList("BaseKCTab", "B_Nj"),
                     .classes = ui::classCascade("BaseKCTab", "B_Class", "B_Nj", "ComboBox1"),
                     .numbers = {.table = "DanganTab", .column = "D_Xh", .filters = {{"D_Nj", "ComboBox1"}, {"D_Class", "ComboBox2"}}},
                     .name = {.table = "DanganTab", .column = "D_Name",
                              .filters = {{"D_Nj", "ComboBox1"}, {"D_Class", "ComboBox2"}, {"D_Xh", "ComboBox4"}}}},
                    parent)
    {
        m_grid = new ui::PivotGrid(classSheetGrid().keyCaptions, this);
        m_outer->addWidget(m_grid, 1);

        auto *bottom = new QHBoxLayout;
        bottom->addStretch(1);
        connect(button(bottom, "Button1", "增 加"), &QPushButton::clicked, this, &GradeEntryScreen::add);
        connect(button(bottom, "Button2", "打 印"), &QPushButton::clicked, this, &GradeEntryScreen::print);
        connect(button(bottom, "Button3", "删 除"), &QPushButton::clicked, this, &GradeEntryScreen::remove);
        connect(button(bottom, "Button4", "退 出"), &QPushButton::clicked, this, &QDialog::reject);
        bottom->addStretch(1);
        auto *total = new QLabel(QStringLiteral("总和："), this);
        total->setObjectName(QStringLiteral("Label18"));
        m_count = new QLabel(QStringLiteral("0个学生的成绩"), this);
        m_count->setObjectName(QStringLiteral("Label19"));
        bottom->addWidget(total);
        bottom->addWidget(m_count);
        m_outer->addLayout(bottom);

        // Grade, class or term chosen: the captions and the grid follow.
        connect(m_grade, &QComboBox::activated, this, &GradeEntryScreen::showClass);
        connect(m_class, &QComboBox::activated, this, &GradeEntryScreen::classOrTermChosen);
        connect(m_term, &QComboBox::activated, this, &GradeEntryScreen::classOrTermChosen);
    }

private:
    void classOrTermChosen()
    {
        if (m_term->currentText().isEmpty() || m_class->currentText().isEmpty()) {
            m_scores->disableAll();
        } else if (readCourses() == 0) {
            ui::inform(this, QStringLiteral("该班级%1还没有设置课程，请先在课程设置中增加！").arg(m_term->currentText()), kError);
        }
        showClass();
    }

    void add()
    {
        // The captions are read afresh: the boxes stand for the class's courses as they are now.
        const int count = readCourses();
        if (count < 0)
            return;
        if (count == 0) {
            ui::inform(this, QStringLiteral("请先选择年级、班级和学期，该班级该学期要设置了课程！"), kError);
            return;
        }
        if (m_number->currentText().trimmed().isEmpty()) {
            ui::inform(this, QStringLiteral("请选择学生的学号！"), kError);
            return;
        }
        const auto entered = [&] {
            ui::inform(this,
                       QStringLiteral("学号为%1的学生%2的成绩已经输入过了，如需更改请在“学生成绩查询”中修改！")
                           .arg(m_number->currentText(), m_term->currentText()),
                       kError);
        };
        qint64 existing = 0;
        if (!ui::guarded(this, [&] { existing = data::countRows(m_db, key().rows()); }))
            return;
        if (existing > 0)
            return entered();
        const auto rows = sheetOfBoxes(m_name->text());
        bool added = false;
        // Checked again under the sheet's lock: another desk may have added it meanwhile.
        if (!rows || !ui::guarded(this, [&] { added = data::appendRowsIfAbsent(m_db, key().rows(), *rows); }))
            return;
        if (!added)
            return entered();
        m_scores->clearUsed();
        m_number->setEditText(QString());
        m_name->clear();
        ui::inform(this, QStringLiteral("学生成绩增加成功！"), QStringLiteral("成功提示"));
        showClass();
    }

    // The class's sheets for the term, one row per student.
    void showClass()
    {
        m_shown = key();
        m_grid->clearRows();
        ui::guarded(this, [&] {
            m_grid->showTable(ui::pivot(data::openRows(m_db, {.table = "CJTab",
                                                               .filters = {{.column = "C_Nj", .value = m_shown.grade},
                                                                           {.column = "C_Class", .value = m_shown.klass},
                                                                           {.column = "C_Xq", .value = m_shown.term}}}),
                                        classSheetGrid()));
        });
        m_count->setText(QStringLiteral("%1个学生的成绩").arg(m_grid->rowCount()));
    }

    void remove()
    {
        const int row = m_grid->currentRow();
        if (row < 0 || row >= m_grid->table().rows.size()) {
            ui::inform(this, QStringLiteral("请先在表格中选择要删除成绩的学生！"), kError);
            return;
        }
        SheetKey which = m_shown;
        which.number = m_grid->table().rows[row].value(0);
        const QString name = m_grid->table().rows[row].value(1);
        if (!ui::confirm(this, QStringLiteral("您真的要删除%1（%2）%3的成绩吗？").arg(name, which.number, which.term), QStringLiteral("确认")))
            return;
        ui::guarded(this, [&] { data::deleteRows(m_db, which.rows()); });
        showClass();
    }

    void print()
    {
        report::printGridReport(this, {.appCaption = "学生成绩报表打印",
                                       .title = m_shown.grade + m_shown.klass + m_shown.term + QStringLiteral("成绩报表"),
                                       .headers = m_grid->table().headers,
                                       .rows = m_grid->table().rows});
    }

    ui::PivotGrid *m_grid;
    QLabel *m_count;
    SheetKey m_shown; // what the grid shows
};

// 学生成绩修改: a sheet found by grade, class, student number and term is
// loaded into the boxes, corrected and written back in place of the old rows.
class GradeModifyScreen : public SheetForm, public ui::PivotRowTaker {
public:
    GradeModifyScreen(const ui::ScreenContext &context, QWidget *parent)
        : SheetForm({.className = "TCjxgFrm", .caption = "学生成绩修改", .clientSize = {640, 330}, .fade = ui::Fade::None}, context,
                    {.grades = ui::gradeList("CJTab", "C_Nj"),
                     .classes = ui::classCascade("CJTab", "C_Class", "C_Nj", "ComboBox1"),
                     .numbers = {.table = "CJTab", .column = "C_Xh", .filters = {{"C_Nj", "ComboBox1"}, {"C_Class", "ComboBox2"}}, .ordered = true},
                     .name = {.table = "CJTab", .column = "C_Name",
                              .filters = {{"C_Nj", "ComboBox1"}, {"C_Class", "ComboBox2"}, {"C_Xh", "ComboBox4"}}}},
                    parent)
    {
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        m_load = button(buttons, "Button1", "修 改");
        m_save = button(buttons, "Button2", "修改存盘");
        connect(m_load, &QPushButton::clicked, this, &GradeModifyScreen::load);
        connect(m_save, &QPushButton::clicked, this, &GradeModifyScreen::save);
        connect(button(buttons, "Button3", "退 出"), &QPushButton::clicked, this, &QDialog::reject);
        buttons->addStretch(1);
        m_outer->addStretch(1);
        m_outer->addLayout(buttons);
        m_save->setEnabled(false);
        // Another student or term chosen: what is loaded no longer matches the boxes.
        for (QComboBox *box : {m_grade, m_class, m_term, m_number})
            connect(box, &QComboBox::currentTextChanged, this, [this] {
                if (m_loaded)
                    unload();
            });
    }

    // Starts on the sheet of the query grid's current row, loaded.
    void takeRow(const QStringList &keyColumns, const QStringList &keyTexts) override
    {
        auto text = [&](const char *column) { return keyTexts.value(keyColumns.indexOf(QString::fromLatin1(column))); };
        // Each box stands on its item with the lists below it filled, as if
        // chosen: a box whose text matches an item it does not stand on counts
        // as chosen anew when it loses the focus, which would empty the sheet.
        select(m_grade, text("C_Nj"));
        refill(m_class, m_lists.classes);
        select(m_class, text("C_Class"));
        select(m_term, text("C_Xq"));
        refill(m_number, m_lists.numbers);
        select(m_number, text("C_Xh"));
        m_name->setText(text("C_Name"));
        load();
    }

private:
    static void select(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (i >= 0)
            box->setCurrentIndex(i);
        else
            box->setEditText(text);
    }

    // The course rows of the sheet into the boxes, captioned by their courses.
    void load()
    {
        QStringList courses, scores;
        QString name;
        const SheetKey which = key();
        if (!ui::guarded(this, [&] {
                const data::RecordSet rows = data::openRows(m_db, which.rows());
                for (int r = 0; r < rows.size(); ++r) {
                    name = rows.text(r, "C_Name");
                    const QString course = rows.text(r, "C_Kcmc");
                    if (course == grades::kTotalName || course == grades::kAverageName)
                        continue;
                    courses << course;
                    scores << rows.text(r, "C_Fs");
                }
            }))
            return;
        if (courses.isEmpty()) {
            ui::inform(this, QStringLiteral("没有找到学号为%1的学生%2的成绩！").arg(which.number, which.term), QStringLiteral("修改提示"));
            return;
        }
        if (courses.size() > grades::kCourseBoxes) {
            ui::inform(this, QStringLiteral("该学生%1的成绩多于%2门，无法在此修改！").arg(which.term).arg(grades::kCourseBoxes), kError);
            return;
        }
        m_scores->showCaptions(courses);
        m_scores->setValues(scores);
        m_name->setText(name);
        m_loaded = which;
        m_save->setEnabled(true);
    }

    void unload()
    {
        m_loaded.reset();
        m_scores->clearUsed();
        m_scores->disableAll();
        m_save->setEnabled(false);
    }

    void save()
    {
        if (!m_loaded)
            return;
        const auto rows = sheetOfBoxes(m_name->text());
        if (!rows)
            return;
        if (!ui::confirm(this, QStringLiteral("您真的要修改这个学生的成绩吗？"), QStringLiteral("确认")))
            return;
        if (!ui::guarded(this, [&] { data::replaceRows(m_db, m_loaded->rows(), *rows); }))
            return;
        ui::inform(this, QStringLiteral("学生成绩修改成功！"), QStringLiteral("成功提示"));
        unload();
    }

    QPushButton *m_load, *m_save;
    std::optional<SheetKey> m_loaded;
};

} // namespace

QDialog *createGradeEntryScreen(const ui::ScreenContext &context, QWidget *parent) { return new GradeEntryScreen(context, parent); }
QDialog *createGradeModifyScreen(const ui::ScreenContext &context, QWidget *parent) { return new GradeModifyScreen(context, parent); }

} // namespace modules
