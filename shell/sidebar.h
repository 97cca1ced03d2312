#pragma once
// dxSideBar1: groups of large-icon items along the left edge of the main
// window. One group is open at a time; a clicked item stays highlighted and
// reports its tag.
#include <QIcon>
#include <QWidget>

class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace shell {

class SideBar : public QWidget {
    Q_OBJECT
public:
    explicit SideBar(QWidget *parent = nullptr);

    int addGroup(const QString &caption);
    void addItem(int group, const QString &caption, int tag, const QIcon &icon);
    void openGroup(int group);
    int openGroupIndex() const { return m_open; }
    int groupCount() const { return int(m_groups.size()); }
    QString groupCaption(int group) const;
    QStringList itemCaptions(int group) const;
    QListWidget *groupList(int group) const;
    QPushButton *groupButton(int group) const;
    // The tag of the highlighted item, or 0 when none is.
    int selectedTag() const;

signals:
    void itemClicked(int tag);

private:
    struct Group {
        QPushButton *button;
        QListWidget *list;
    };
    std::vector<Group> m_groups;
    QVBoxLayout *m_layout;
    int m_open = -1;
};

} // namespace shell
