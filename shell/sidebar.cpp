/*
 * A fixed-width bar of group buttons, each followed by an icon list, stacked in one vertical
 * layout. addGroup appends a button and a hidden list, and the first group added becomes the open
 * one. openGroup shows only the chosen list, which then takes the spare height. Items carry an
 * integer tag in Qt::UserRole that clicks emit and selectedTag reads back. A click in one list
 * clears the selection in all the others.
 */
#include "shell/sidebar.h"

#include "shell/artwork.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {
// kItemSpacing and kIconSize also set the size of each item in addItem.
constexpr int kWidth = 150;
constexpr int kItemSpacing = 7;
constexpr int kIconSize = 32;
} // namespace

SideBar::SideBar(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("dxSideBar1"));
    setFixedWidth(kWidth);
    setFont(artwork::songFont(9));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(58, 110, 165)); // the desktop colour
    setPalette(pal);
}

int SideBar::addGroup(const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    // Names count from 0 in the order groups are added, so the first group is dxSideBar1Group0 and
    // dxSideBar1Items0.
    button->setObjectName(QStringLiteral("dxSideBar1Group%1").arg(m_groups.size()));
    button->setFont(artwork::songFont(9));
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { color: palette(window-text); background: palette(button); "
                                         "border: 1px outset palette(mid); padding: 3px; }"));

    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("dxSideBar1Items%1").arg(m_groups.size()));
    list->setAccessibleName(caption);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setIconSize(QSize(kIconSize, kIconSize));
    list->setSpacing(kItemSpacing);
    list->setWordWrap(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFont(artwork::songFont(9));
    list->setStyleSheet(QStringLiteral("QListWidget { background: rgb(58,110,165); color: palette(base); border: none; }"
                                       "QListWidget::item:selected { background: rgba(255,255,255,60); color: white; "
                                       "border: 1px solid rgba(255,255,255,150); }"
                                       "QListWidget::item:hover { border: 1px solid rgba(255,255,255,110); }"));
    list->setVisible(false);

    // The index is the position before the push and is captured by value, so each button opens its
    // own group.
    const int index = int(m_groups.size());
    m_groups.push_back({button, list});
    m_layout->addWidget(button);
    // With stretch 1 and the other lists hidden, the open list takes the height left over, pushing
    // the buttons after it to the bottom.
    m_layout->addWidget(list, 1);
    connect(button, &QPushButton::clicked, this, [this, index] { openGroup(index); });
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *item) {
        // One highlighted item in the whole bar.
        for (const auto &g : m_groups)
            if (g.list != list)
                g.list->clearSelection();
        emit itemClicked(item->data(Qt::UserRole).toInt());
    });
    // Only the first group opens itself; later groups stay closed until openGroup is called.
    if (m_open < 0)
        openGroup(index);
    return index;
}

void SideBar::addItem(int group, const QString &caption, int tag, const QIcon &icon)
{
    // m_groups.at throws std::out_of_range for a group index that addGroup never returned.
    auto *item = new QListWidgetItem(icon, caption, m_groups.at(group).list);
    item->setData(Qt::UserRole, tag);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // As wide as the bar, so icon and caption sit in its middle.
    item->setSizeHint(QSize(kWidth - 2 * kItemSpacing - 4, kIconSize + 26));
    item->setToolTip(caption);
}

void SideBar::openGroup(int group)
{
    // An out-of-range index is ignored and the open group stays as it was.
    if (group < 0 || group >= groupCount())
        return;
    m_open = group;
    for (int i = 0; i < groupCount(); ++i)
        m_groups[i].list->setVisible(i == group);
    // With every group closed the buttons still sit at the top.
    m_layout->invalidate();
}

QString SideBar::groupCaption(int group) const { return m_groups.at(group).button->text(); }

QStringList SideBar::itemCaptions(int group) const
{
    QStringList captions;
    const QListWidget *list = m_groups.at(group).list;
    for (int i = 0; i < list->count(); ++i)
        captions << list->item(i)->text();
    return captions;
}

QListWidget *SideBar::groupList(int group) const { return m_groups.at(group).list; }
QPushButton *SideBar::groupButton(int group) const { return m_groups.at(group).button; }

int SideBar::selectedTag() const
{
    // Groups are searched in order and the first selection found wins. Because clicks clear the
    // other lists, there is normally at most one. An item whose tag is 0 cannot be told apart from
    // no selection.
    for (const auto &g : m_groups) {
        const auto selected = g.list->selectedItems();
        if (!selected.isEmpty())
            return selected.first()->data(Qt::UserRole).toInt();
    }
    return 0;
}

} // namespace shell
