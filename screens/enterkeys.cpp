#include "screens/enterkeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

namespace {

class EnterKeys : public QObject {
public:
    explicit EnterKeys(QDialog *dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Before the dialog picks a default button among the auto-default ones.
            for (QPushButton *b : m_dialog->findChildren<QPushButton *>())
                b->setAutoDefault(false);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Reaches the dialog only when the focused control left the key unused.
                if (auto *b = qobject_cast<QPushButton *>(m_dialog->focusWidget()); b && b->isEnabled())
                    b->click();
                return true;
            }
        }
        return false;
    }

private:
    QDialog *m_dialog;
};

} // namespace

void enterPressesOnlyFocusedButton(QDialog *dialog) { dialog->installEventFilter(new EnterKeys(dialog)); }

} // namespace ui
