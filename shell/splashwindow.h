#pragma once
// TSplashFrm: shown while the login window is created.
#include <QWidget>

namespace shell {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace shell
