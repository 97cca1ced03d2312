#pragma once
// Image1 of the main window: the background picture stretched over the area
// beside the side bar.
#include <QWidget>

namespace shell {

class BackgroundImage : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundImage(QWidget *parent = nullptr);
    ~BackgroundImage() override;
    // Repaints every background on screen after the picture changed.
    static void refreshAll();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace shell
