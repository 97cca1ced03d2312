// 班级费用设置 (TBjfyszFrm): which fee types a class pays in a term. The fee
// types are copied from the left list to the right one (transfer button,
// "移 动" or a drag) and "保存设置" appends one FYTab row per entry.
#include "modules/fees/feedialogs.h"

#include "data/query.h"
#include "modules/fees/feerules.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "screens/screenparts.h"

#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace modules {

namespace {

// The dialog that picks the fee types one class pays in one term: grade, class and term come from
// the three combo boxes, the right-hand list holds the fee types to append, and saving writes them
// to FYTab.
class ClassFeesScreen : public ui::ScreenDialog {
public:
    // Builds the layout, wires the buttons, menus and drag and drop, then fills the grade box and
    // the left list from the database.
    ClassFeesScreen(const ui::ScreenContext &context, QWidget *parent)
        : ScreenDialog({.className = "TBjfyszFrm", .caption = "班级费用设置", .clientSize = {520, 380}, .fade = ui::Fade::None}, parent),
          m_db(*context.db)
    {
        auto *outer = new QVBoxLayout(this);
        auto *boxes = new QHBoxLayout;
        // Makes one combo box of the given kind with a plain caption before it and adds both to
        // the top row; the box gets all the spare width.
        auto combo = [&](const char *name, const char *caption, ui::InputKind kind = ui::InputKind::Combo) {
            auto *box = qobject_cast<QComboBox *>(ui::createInput(kind, QString::fromLatin1(name), {}, this));
            // The caption is named after the box's last character, so "ComboBox1" gets "Label1"
            // and "ComboBox3" gets "Label3".
            const QString labelName = QStringLiteral("Label") + QString::fromLatin1(name).right(1);
            boxes->addWidget(ui::createCaption(QString::fromUtf8(caption), labelName, box, ui::CaptionColour::Plain, this));
            boxes->addWidget(box, 1);
            return box;
        };
        m_grade = combo("ComboBox1", "年级：");
        m_class = combo("ComboBox2", "班级：");
        m_term = combo("ComboBox3", "学期：", ui::InputKind::Term);
        outer->addLayout(boxes);

        auto *lists = new QHBoxLayout;
        m_all = new QListWidget(this);
        m_all->setObjectName(QStringLiteral("ListBox1"));
        m_all->setAccessibleName(QStringLiteral("全部费用类型"));
        m_chosen = new QListWidget(this);
        m_chosen->setObjectName(QStringLiteral("ListBox2"));
        m_chosen->setAccessibleName(QStringLiteral("班级的费用类型"));
        for (QListWidget *list : {m_all, m_chosen})
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The right list takes drops from the left list only.
        m_all->setDragEnabled(true);
        m_all->setDragDropMode(QAbstractItemView::DragOnly);
        m_chosen->setAcceptDrops(true);
        // Drag events reach an item view through its viewport, so the filter is installed there
        // and eventFilter decides which drops the right list takes.
        m_chosen->viewport()->installEventFilter(this);
        m_transfer = new QToolButton(this);
        m_transfer->setObjectName(QStringLiteral("SpeedButton1"));
        m_transfer->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
        m_transfer->setAccessibleName(QStringLiteral("移 动"));
        m_transfer->setToolTip(QStringLiteral("移 动"));
        lists->addWidget(m_all, 1);
        lists->addWidget(m_transfer);
        lists->addWidget(m_chosen, 1);
        outer->addLayout(lists, 1);

        auto *menuAll = new QMenu(m_all);
        QAction *move = menuAll->addAction(QStringLiteral("移 动"));
        move->setObjectName(QStringLiteral("N1"));
        auto *menuChosen = new QMenu(m_chosen);
        QAction *drop = menuChosen->addAction(QStringLiteral("删 除"));
        drop->setObjectName(QStringLiteral("N2"));
        // Each list shows its own one-entry menu at the clicked point, mapped from viewport to
        // screen coordinates.
        for (auto [list, menu] : {std::pair{m_all, menuAll}, std::pair{m_chosen, menuChosen}}) {
            list->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(list, &QWidget::customContextMenuRequested, menu,
                    [list, menu](const QPoint &at) { menu->popup(list->viewport()->mapToGlobal(at)); });
        }

        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *save = new QPushButton(QStringLiteral("保存设置"), this);
        save->setObjectName(QStringLiteral("Button1"));
        auto *exit = new QPushButton(QStringLiteral("退出设置"), this);
        exit->setObjectName(QStringLiteral("Button2"));
        buttons->addWidget(save);
        buttons->addWidget(exit);
        buttons->addStretch(1);
        outer->addLayout(buttons);

        connect(m_transfer, &QToolButton::clicked, this, &ClassFeesScreen::transfer);
        connect(move, &QAction::triggered, this, &ClassFeesScreen::transfer);
        connect(drop, &QAction::triggered, this, &ClassFeesScreen::removeChosen);
        connect(save, &QPushButton::clicked, this, &ClassFeesScreen::save);
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        // Choosing a grade empties the class box, then refills it with the classes of that grade
        // read from ClassTab, keyed on the grade text now shown.
        connect(m_grade, &QComboBox::activated, this, [this] {
            ui::guarded(this, [&] {
                ui::setItems(m_class, {});
                ui::setItems(m_class, ui::readValueList(m_db, ui::classCascade("ClassTab", "D_Bj", "D_Nj", "ComboBox1"),
                                                        {{"ComboBox1", m_grade->currentText()}}));
            });
        });
        // The class box stays empty until a grade is chosen; the left list gets every D_Fylx value
        // of FYLXTab.
        ui::guarded(this, [&] {
            ui::setItems(m_grade, ui::readValueList(m_db, ui::gradeList("ClassTab", "D_Nj")));
            m_all->addItems(data::columnValues(m_db, {.table = "FYLXTab"}, "D_Fylx"));
        });
    }

    // Appends exactly the selected entries of the left list, in list order.
    void transfer()
    {
        for (int i = 0; i < m_all->count(); ++i)
            if (m_all->item(i)->isSelected())
                m_chosen->addItem(m_all->item(i)->text());
    }

    void removeChosen()
    {
        // Walks backwards so that taking item i does not shift the items still to be checked; with
        // 3 entries and the first and last selected, index 2 goes first and index 0 is still the
        // first entry.
        for (int i = m_chosen->count() - 1; i >= 0; --i)
            if (m_chosen->item(i)->isSelected())
                delete m_chosen->takeItem(i);
    }

    // Writes one FYTab row per entry of the right list, all with the grade, class and term shown
    // at the moment of saving.
    void save()
    {
        const QString grade = m_grade->currentText(), klass = m_class->currentText(), term = m_term->currentText();
        std::vector<QVariantMap> rows;
        for (int i = 0; i < m_chosen->count(); ++i)
            rows.push_back({{"F_Nj", grade}, {"F_Class", klass}, {"F_Xq", term}, {"F_Fy", m_chosen->item(i)->text()}});
        // The standard screens have a box for each fee type, so a term holds at most that many.
        const data::Query settings{.table = "FYTab",
                                   .filters = {{.column = "F_Nj", .value = grade},
                                               {.column = "F_Class", .value = klass},
                                               {.column = "F_Xq", .value = term}}};
        qint64 already = 0;
        // The call returns how many rows the class already has for that term; when it fails, the
        // guard has already reported it and nothing more is done.
        if (!ui::guarded(this, [&] { already = data::appendRowsUpTo(m_db, settings, rows, fees::kFeeBoxes); }))
            return;
        // Example: 7 fee types already stored and 4 chosen gives 11, above 10, so the message
        // reports 7 and the right list keeps its entries for the user to trim.
        if (already + qint64(rows.size()) > fees::kFeeBoxes) {
            ui::inform(this,
                       QStringLiteral("该班级%1已设置%2项费用，一个学期最多只能设置%3项费用，本次设置没有保存！")
                           .arg(term).arg(already).arg(fees::kFeeBoxes),
                       QStringLiteral("错误提示"));
            return;
        }
        // The right list is emptied only after a successful save, so pressing the button again
        // does not append the same rows a second time.
        m_chosen->clear();
        ui::inform(this, QStringLiteral("增加成功！"), QStringLiteral("提示"));
    }

protected:
    // Returning true for the drag and drop events of the right list keeps the list's own drop
    // handling from seeing them, so a drop adds entries only through transfer.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_chosen->viewport()) {
            // Enter and move must be accepted for the drop to be offered; a drag from anywhere
            // other than the left list is refused here.
            if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
                auto *e = static_cast<QDropEvent *>(event);
                if (e->source() == m_all) {
                    e->acceptProposedAction();
                } else {
                    e->ignore();
                }
                return true;
            }
            if (event->type() == QEvent::Drop) {
                auto *e = static_cast<QDropEvent *>(event);
                if (e->source() == m_all) {
                    transfer(); // the dragged entries are the selected ones
                    e->acceptProposedAction();
                }
                return true;
            }
        }
        return ScreenDialog::eventFilter(watched, event);
    }

private:
    data::Database &m_db;
    QComboBox *m_grade, *m_class, *m_term;
    QListWidget *m_all, *m_chosen;
    QToolButton *m_transfer;
};

} // namespace

// Creates the dialog with the given parent, which owns it by Qt's parent-child rules.
QDialog *createClassFeesScreen(const ui::ScreenContext &context, QWidget *parent) { return new ClassFeesScreen(context, parent); }

} // namespace modules
