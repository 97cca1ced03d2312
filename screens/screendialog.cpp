#include "screens/screendialog.h"

#include "screens/enterkeys.h"
#include "screens/fade.h"

#include <QFont>

namespace ui {

QFont screenFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(9);
    return font;
}

ScreenDialog::ScreenDialog(const Frame &frame, QWidget *parent) : QDialog(parent), m_fades(frame.fade == Fade::InAndOut)
{
    setObjectName(frame.className);
    setWindowTitle(frame.caption);
    setAccessibleName(frame.caption);
    setFont(screenFont());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    if (frame.clientSize.isValid())
        setFixedSize(frame.clientSize);
    enterPressesOnlyFocusedButton(this);
}

void ScreenDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_fades && !m_shown) {
        m_shown = true;
        fadeIn(this);
    }
}

void ScreenDialog::done(int result)
{
    // Title-bar close, Esc and "退 出" all end here; the close always goes ahead.
    if (!m_fades || m_closing) {
        QDialog::done(result);
        return;
    }
    m_closing = true;
    fadeOut(this, [this, result] { QDialog::done(result); });
}

} // namespace ui
