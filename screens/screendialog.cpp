/*
 * Implements the frame every screen window shares. The constructor applies the frame's name,
 * caption, font and design size. The first time the window is made visible, place() runs once: it
 * lets windows with their own grid or list grow and restores the remembered place. showEvent
 * starts the fade-in on the first show only. done() remembers the place; on fading screens it
 * closes only after the fade-out, and m_closing turns any second call into a plain close.
 */
#include "screens/screendialog.h"

#include "screens/enterkeys.h"
#include "screens/fade.h"
#include "screens/messages.h"
#include "screens/windowplaces.h"

#include <QAbstractItemView>
#include <QFont>
#include <QKeyEvent>

namespace ui {

namespace {

// A grid, tree or list of the window itself (a drop-down box's list is a window of its own).
bool showsRows(const QDialog *dialog)
{
    for (const QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
        if (view->window() == dialog)
            return true;
    return false;
}

} // namespace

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
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (frame.clientSize.isValid())
        setFixedSize(frame.clientSize);
    enterPressesOnlyFocusedButton(this);
}

void ScreenDialog::setVisible(bool visible)
{
    if (visible && !m_placed)
        place();
    QDialog::setVisible(visible);
}

void ScreenDialog::place()
{
    m_placed = true;
    // Only a window the constructor fixed to its design size (minimum equals maximum) is freed,
    // and only if it holds its own rows; the minimum stays the design size.
    const bool grows = showsRows(this) && minimumSize() == maximumSize();
    if (grows)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); // the design size stays the least
    if (const auto kept = rememberedPlace(objectName())) {
        if (grows)
            resize(kept->geometry.size().expandedTo(minimumSize()));
        move(kept->geometry.topLeft());
    }
}

void ScreenDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_fades && !m_shown) {
        m_shown = true;
        fadeIn(this);
    }
}

void ScreenDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape with unsaved input that the operator does not confirm is swallowed; otherwise QDialog
    // handles it, which ends in done().
    if (event->key() == Qt::Key_Escape && hasUnsavedInput()
        && !confirm(this, QStringLiteral("放弃尚未保存的输入吗？"), QStringLiteral("确认"))) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ScreenDialog::done(int result)
{
    // Title-bar close, Esc and "退 出" all end here; the close always goes ahead.
    if (!m_fades || m_closing) {
        // Without a fade the place is saved at once, but only while the window is shown; during a
        // fade it was already saved, so a repeated close just ends the dialog.
        if (!m_closing && isVisible())
            rememberPlace(objectName(), this);
        QDialog::done(result);
        return;
    }
    m_closing = true;
    rememberPlace(objectName(), this);
    // The lambda calls the base done(), so it does not re-enter this override.
    fadeOut(this, [this, result] { QDialog::done(result); });
}

} // namespace ui
