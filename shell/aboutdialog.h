#pragma once
// TAboutFrm: the product picture with the support mail and home page links.
// A double click on the picture closes it.
#include "shell/fadingdialog.h"

class QLabel;

namespace shell {

class AboutDialog : public FadingDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    QLabel *mailLink() const { return m_mail; }
    QLabel *homeLink() const { return m_home; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLinkColour(QLabel *link, const QColor &colour);
    QLabel *m_mail;
    QLabel *m_home;
};

} // namespace shell
