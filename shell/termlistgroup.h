#pragma once
// The office's term list in 系统设置: add a typed term, remove the chosen one,
// move it up or down. The list is only read here; the settings screen saves
// it with the other settings on "应 用".
#include <QGroupBox>

class QLineEdit;
class QListWidget;

namespace shell {

class TermListGroup : public QGroupBox {
public:
    explicit TermListGroup(QWidget *parent);
    QStringList terms() const;

private:
    void addTerm();
    void removeTerm();
    void moveTerm(int step);

    QListWidget *m_list;
    QLineEdit *m_term;
};

} // namespace shell
