#pragma once
// The frame every screen of the record modules shares: objectName = class
// name, the 宋体 9 pt face, and the 1000 ms fade in and out (modify screens
// do not fade). A screen with a grid or list opens at its design size and may
// be made larger, so the grid shows more rows; every other screen keeps its
// size. Each screen opens where the operator last left it, and Escape asks
// before it throws away input the operator typed and has not stored.
#include <QDialog>
#include <QSize>

namespace ui {

enum class Fade { InAndOut, None };

// What the window of a screen is: its class name (the objectName), caption,
// design client size, and whether it fades in and out.
struct Frame {
    QString className;
    QString caption;
    QSize clientSize;
    Fade fade = Fade::InAndOut;
};

class ScreenDialog : public QDialog {
public:
    ScreenDialog(const Frame &frame, QWidget *parent);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;
    // Typed input that no store has taken yet: Escape asks before closing.
    virtual bool hasUnsavedInput() const { return false; }

private:
    // Before the first show: the size it may take and the operator's last place.
    void place();

    bool m_fades;
    bool m_placed = false;
    bool m_shown = false;
    bool m_closing = false;
};

// The face of the system's screens, with fall-backs that draw Simplified Chinese shapes.
QFont screenFont();

} // namespace ui
