#pragma once
// The frame every screen of the record modules shares: objectName = class
// name, fixed size, the 宋体 9 pt face, and the 1000 ms fade in and out
// (modify screens do not fade).
#include <QDialog>
#include <QSize>

namespace ui {

enum class Fade { InAndOut, None };

// What the window of a screen is: its class name (the objectName), caption,
// fixed client size, and whether it fades in and out.
struct Frame {
    QString className;
    QString caption;
    QSize clientSize;
    Fade fade = Fade::InAndOut;
};

class ScreenDialog : public QDialog {
public:
    ScreenDialog(const Frame &frame, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool m_fades;
    bool m_shown = false;
    bool m_closing = false;
};

// The face of the system's screens, with fall-backs that draw Simplified Chinese shapes.
QFont screenFont();

} // namespace ui
