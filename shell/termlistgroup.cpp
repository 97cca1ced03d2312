/*
 * The term-list editor has a list filled from the office's term list when built, an entry for a
 * new term, and add, remove, up and down buttons. Edits change only the widget list. terms() reads
 * it back in its current order for the settings screen to save.
 */
#include "shell/termlistgroup.h"

#include "screens/messages.h"
#include "screens/termlist.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace shell {

TermListGroup::TermListGroup(QWidget *parent) : QGroupBox(QStringLiteral("学期列表"), parent)
{
    setObjectName(QStringLiteral("GroupBox4"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setAccessibleName(title());
    m_list->addItems(ui::officeTerms());
    auto *caption = new QLabel(QStringLiteral("新学期："), this);
    caption->setObjectName(QStringLiteral("Label3"));
    m_term = new QLineEdit(this);
    m_term->setObjectName(QStringLiteral("Edit2"));
    m_term->setPlaceholderText(QStringLiteral("如 2027年-2028年上学期"));
    m_term->setAccessibleName(caption->text());
    caption->setBuddy(m_term);

    auto button = [this](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton *add = button("Button3", "增 加");
    QPushButton *remove = button("Button4", "删 除");
    QPushButton *up = button("Button5", "上 移");
    QPushButton *down = button("Button6", "下 移");

    auto *grid = new QGridLayout(this);
    // The list spans rows 0 to 4. Row 4 stretches, so the up, down and remove buttons stay at the
    // top and the entry row stays at the bottom.
    grid->addWidget(m_list, 0, 0, 5, 2);
    grid->addWidget(up, 0, 2);
    grid->addWidget(down, 1, 2);
    grid->addWidget(remove, 2, 2);
    grid->addWidget(caption, 5, 0);
    grid->addWidget(m_term, 5, 1);
    grid->addWidget(add, 5, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    connect(add, &QPushButton::clicked, this, &TermListGroup::addTerm);
    connect(m_term, &QLineEdit::returnPressed, this, &TermListGroup::addTerm);
    connect(remove, &QPushButton::clicked, this, &TermListGroup::removeTerm);
    connect(up, &QPushButton::clicked, this, [this] { moveTerm(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveTerm(1); });
}

QStringList TermListGroup::terms() const
{
    QStringList all;
    for (int i = 0; i < m_list->count(); ++i)
        all << m_list->item(i)->text();
    return all;
}

void TermListGroup::addTerm()
{
    // The typed text is checked against the terms as they now stand in the list. On refusal the
    // text stays in the entry for correction.
    const QString refusal = ui::termRefusal(m_term->text(), terms());
    if (!refusal.isEmpty()) {
        ui::inform(this, refusal, QStringLiteral("系统设置"));
        m_term->setFocus();
        return;
    }
    // After the chosen term, or at the end when none is chosen.
    const int at = m_list->currentRow() >= 0 ? m_list->currentRow() + 1 : m_list->count();
    m_list->insertItem(at, m_term->text().trimmed());
    m_list->setCurrentRow(at);
    m_term->clear();
}

void TermListGroup::removeTerm()
{
    const int row = m_list->currentRow();
    if (row >= 0)
        delete m_list->takeItem(row);
}

void TermListGroup::moveTerm(int step)
{
    const int row = m_list->currentRow();
    const int to = row + step;
    // Moves past either end are ignored. For example, step -1 on row 0 gives -1, and nothing
    // moves.
    if (row < 0 || to < 0 || to >= m_list->count())
        return;
    // The item is taken out first and put back at the target row. Because the target is one step
    // away it still lands right: moving row 1 down removes it and inserts it at row 2, after the
    // old row 2.
    m_list->insertItem(to, m_list->takeItem(row));
    m_list->setCurrentRow(to);
}

} // namespace shell
