/*
 * Fades windows by animating windowOpacity. fadeIn starts an animation owned by the window that
 * deletes itself when it stops, and returns at once. fadeOut blocks in a local event loop that
 * ignores user input until the opacity reaches zero, then calls done. With animations off, or with
 * a hidden window for fadeOut, the fade is skipped.
 */
#include "screens/fade.h"

#include "screens/environment.h"

#include <QEventLoop>
#include <QPropertyAnimation>
#include <QWidget>

namespace ui {

void fadeIn(QWidget *window)
{
    if (!animationsEnabled()) {
        window->setWindowOpacity(1.0);
        return;
    }
    window->setWindowOpacity(0.0);
    auto *anim = new QPropertyAnimation(window, "windowOpacity", window);
    anim->setDuration(kFadeMs);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void fadeOut(QWidget *window, const std::function<void()> &done)
{
    if (animationsEnabled() && window->isVisible()) {
        QPropertyAnimation anim(window, "windowOpacity");
        anim.setDuration(kFadeMs);
        anim.setStartValue(window->windowOpacity());
        anim.setEndValue(0.0);
        QEventLoop loop;
        QObject::connect(&anim, &QPropertyAnimation::finished, &loop, &QEventLoop::quit);
        anim.start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (done)
        done();
}

} // namespace ui
