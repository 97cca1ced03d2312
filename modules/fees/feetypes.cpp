// 费用类型设置 (TFylxszFrm): the school's list of fee type names. "增 加" and
// "修 改" each take two presses: the first opens the name box, the second
// ("确 定") stores it.
#include "modules/fees/feedialogs.h"

#include "data/query.h"
#include "screens/inputchecks.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "screens/screenparts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace modules {

namespace {

// The fee type names live in one column of FYLXTab; kConfirm is the text that marks a button
// waiting for its second press.
const QString kTable = QStringLiteral("FYLXTab");
const QString kColumn = QStringLiteral("D_Fylx");
const QString kConfirm = QStringLiteral("确 定");

class FeeTypesScreen : public ui::ScreenDialog {
public:
    FeeTypesScreen(const ui::ScreenContext &context, QWidget *parent)
        : ScreenDialog({.className = "TFylxszFrm", .caption = "费用类型设置", .clientSize = {360, 300}, .fade = ui::Fade::None}, parent),
          m_db(*context.db)
    {
        auto *outer = new QVBoxLayout(this);
        auto *group = new QGroupBox(QStringLiteral("费用类型设置"), this);
        outer->addWidget(group);
        auto *layout = new QGridLayout(group);
        m_list = new QListWidget(group);
        m_list->setObjectName(QStringLiteral("ListBox1"));
        m_list->setAccessibleName(QStringLiteral("费用类型"));
        layout->addWidget(m_list, 0, 0, 1, 4);
        m_name = qobject_cast<QLineEdit *>(ui::createInput(ui::InputKind::Line, QStringLiteral("Edit1"), {}, group));
        auto *caption = ui::createCaption(QStringLiteral("费用类型："), QStringLiteral("Label1"), m_name, ui::CaptionColour::Plain, group);
        layout->addWidget(caption, 1, 0);
        layout->addWidget(m_name, 1, 1, 1, 3);
        auto button = [&](const char *name, const char *text, int column) {
            auto *b = new QPushButton(QString::fromUtf8(text), group);
            b->setObjectName(QString::fromLatin1(name));
            layout->addWidget(b, 2, column);
            return b;
        };
        m_modify = button("Button1", "修 改", 0);
        m_add = button("Button2", "增 加", 1);
        m_delete = button("Button3", "删 除", 2);
        auto *exit = button("Button4", "退 出", 3);
        // Clicking an entry copies its name into the box, which stays disabled until 增 加 or 修 改 is
        // pressed.
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { m_name->setText(item->text()); });
        connect(m_add, &QPushButton::clicked, this, &FeeTypesScreen::add);
        connect(m_modify, &QPushButton::clicked, this, &FeeTypesScreen::modify);
        connect(m_delete, &QPushButton::clicked, this, &FeeTypesScreen::remove);
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        reload();
        m_name->setEnabled(false);
    }

private:
    void reload()
    {
        m_list->clear();
        ui::guarded(this, [&] { m_list->addItems(data::columnValues(m_db, {.table = kTable}, kColumn)); });
    }
    // The current item counts only while it is still selected, so after a ctrl-click deselects it,
    // modify and remove report that nothing is chosen.
    QString selected() const { return m_list->currentItem() && m_list->currentItem()->isSelected() ? m_list->currentItem()->text() : QString(); }
    bool hasSelection() const { return m_list->currentItem() && m_list->currentItem()->isSelected(); }
    // Only the pressed button stays usable while the name box is open, so one operation is pending
    // at a time; 退 出 is never disabled.
    void entryMode(QPushButton *pressed, bool on)
    {
        pressed->setText(on ? kConfirm : pressed == m_add ? QStringLiteral("增 加") : QStringLiteral("修 改"));
        for (QPushButton *other : {m_add, m_modify, m_delete})
            if (other != pressed)
                other->setEnabled(!on);
        m_name->setEnabled(on);
    }

    // The first press opens an empty name box; the second checks the boxes, leaves entry mode and
    // appends the name unless a row of that name already exists.
    void add()
    {
        if (m_add->text() != kConfirm) {
            entryMode(m_add, true);
            m_name->clear();
            m_name->setFocus();
            return;
        }
        if (!ui::boxesAcceptable(this))
            return;
        // Entry mode ends before the store, so a duplicate name also returns the buttons to normal
        // after the message.
        entryMode(m_add, false);
        const QString name = m_name->text();
        ui::guarded(this, [&] {
            if (!data::appendRowsIfAbsent(m_db, {.table = kTable, .filters = {{.column = kColumn, .value = name}}}, {{{kColumn, name}}})) {
                ui::inform(this, QStringLiteral("已存在该费用类型！"), QStringLiteral("错误提示"));
                return;
            }
            reload();
        });
    }

    // The selected name is remembered in m_renaming when the box opens, so the second press
    // renames every FYLXTab row holding that old name.
    void modify()
    {
        if (m_modify->text() != kConfirm) {
            if (!hasSelection()) {
                ui::inform(this, QStringLiteral("请先在列表中选择要修改的费用类型！"), QStringLiteral("错误提示"));
                return;
            }
            m_renaming = selected();
            entryMode(m_modify, true);
            m_name->setText(m_renaming);
            m_name->setFocus();
            return;
        }
        // When the boxes are refused, the screen stays in entry mode with the typed name kept.
        if (!ui::boxesAcceptable(this))
            return;
        const QString name = m_name->text();
        // The rows already copied into class fee settings and standards keep the old name.
        ui::guarded(this, [&] { data::updateRows(m_db, {.table = kTable, .filters = {{.column = kColumn, .value = m_renaming}}}, {{kColumn, name}}); });
        reload();
        entryMode(m_modify, false);
    }

    // Removes the first stored row of the selected name and that one list entry, without
    // reloading; when no row has the name, the list is left unchanged.
    void remove()
    {
        if (!hasSelection()) {
            ui::inform(this, QStringLiteral("请先在列表中选择要删除的费用类型！"), QStringLiteral("错误提示"));
            return;
        }
        const QString name = selected();
        ui::guarded(this, [&] {
            // One entry of the list is one row: the first row of that name goes.
            data::RecordSet rows = data::openRows(m_db, {.table = kTable, .filters = {{.column = kColumn, .value = name}}});
            if (rows.isEmpty())
                return;
            rows.remove(0);
            delete m_list->takeItem(m_list->currentRow());
            m_name->clear();
        });
    }

    data::Database &m_db;
    QListWidget *m_list;
    QLineEdit *m_name;
    QPushButton *m_add, *m_modify, *m_delete;
    // The name as it was when 修 改 opened the box, the filter of the rename.
    QString m_renaming;
};

} // namespace

QDialog *createFeeTypesScreen(const ui::ScreenContext &context, QWidget *parent) { return new FeeTypesScreen(context, parent); }

} // namespace modules
