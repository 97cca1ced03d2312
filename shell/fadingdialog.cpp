/*
 * Fades the dialog in after it is shown and out before done() closes it; m_fading ignores done()
 * calls made while the fade-out runs.
 */
#include "shell/fadingdialog.h"

#include "screens/fade.h"

namespace shell {

void FadingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::fadeIn(this);
}

void FadingDialog::done(int result)
{
    if (m_fading)
        return;
    m_fading = true;
    ui::fadeOut(this, {});
    m_fading = false;
    QDialog::done(result);
}

} // namespace shell
