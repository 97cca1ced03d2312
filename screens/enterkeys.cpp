/*
 * Installs event filters that decide what Enter does in dialogs. EnterKeys sits on the dialog
 * itself: each time the dialog is shown it turns off auto-default on every push button in it, and
 * any Enter that reaches the dialog clicks the focused push button (if enabled) and is then
 * consumed. EnterInBoxes sits on the input boxes and turns Enter (Ctrl+Enter in a QPlainTextEdit)
 * into an action. enterMovesToNextBox uses that action to move focus forward, and enterPresses
 * uses it to click a button. Each filter is parented to the dialog or to the first box, so Qt
 * deletes it with that object.
 */
#include "screens/enterkeys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace ui {

namespace {

// Enter alone; in a memo, whose Enter starts a new line, Ctrl+Enter. Other
// combinations keep whatever the box does with them.
bool isEnter(const QObject *box, const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // The modifier set required: Control for a memo, none for any other box.
    const Qt::KeyboardModifiers wanted = qobject_cast<const QPlainTextEdit *>(box) ? Qt::ControlModifier : Qt::NoModifier;
    // The keypad bit is masked off, so numeric-pad Enter counts the same as Return. For example,
    // Ctrl+Shift+Enter in a memo leaves Control|Shift, which is not Control, so the memo keeps
    // that key.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & ~Qt::KeypadModifier) == wanted;
}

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
                // Every Enter is consumed here, even with no enabled button focused, so the
                // dialog's own Enter handling never runs.
                return true;
            }
        }
        // Every other event goes on to the dialog unchanged.
        return false;
    }

private:
    QDialog *m_dialog;
};

// Runs the action when Enter is struck in one of the watched boxes.
class EnterInBoxes : public QObject {
public:
    // One filter instance is shared by all the watched boxes; the box is passed back so the action
    // knows where Enter was struck.
    EnterInBoxes(QObject *parent, std::function<void(QObject *box)> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *box, QEvent *event) override
    {
        if (!isEnter(box, event))
            return false;
        m_action(box);
        // Consumed, so the box does not also act on the key.
        return true;
    }

private:
    std::function<void(QObject *)> m_action;
};

// A widget counts as a stop only if it is enabled, visible within its window (even while the
// window itself is hidden), focusable, and, for line edits and memos, not read-only; combo boxes
// and other widgets pass once the first test passes.
bool takesInput(const QWidget *w)
{
    if (!w->isEnabled() || !w->isVisibleTo(w->window()) || w->focusPolicy() == Qt::NoFocus)
        return false;
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (const auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return !m->isReadOnly();
    return true;
}

} // namespace

void enterPressesOnlyFocusedButton(QDialog *dialog) { dialog->installEventFilter(new EnterKeys(dialog)); }

void enterMovesToNextBox(const QList<QWidget *> &boxes, QAbstractButton *mainButton)
{
    if (boxes.isEmpty())
        return;
    // QPointer turns boxes deleted after wiring into nulls, which the search below skips.
    QList<QPointer<QWidget>> order(boxes.begin(), boxes.end());
    QPointer<QAbstractButton> last(mainButton);
    auto *filter = new EnterInBoxes(boxes.first(), [order, last](QObject *box) {
        // The search starts just after the box that got Enter. If that box is not in the list, the
        // index is -1 and the search starts from the first box.
        qsizetype i = order.indexOf(qobject_cast<QWidget *>(box));
        // With boxes A, B and C where B is read-only, Enter in A lands on C, and Enter in C finds
        // nothing further and goes to the main button.
        while (++i < order.size())
            if (order.at(i) && takesInput(order.at(i))) {
                // Focus is given with TabFocusReason so the new box treats it like a Tab move.
                order.at(i)->setFocus(Qt::TabFocusReason);
                return;
            }
        // If the main button has been deleted, focus stays where it is.
        if (last)
            last->setFocus(Qt::TabFocusReason);
    });
    for (QWidget *box : boxes)
        box->installEventFilter(filter);
}

void enterPresses(const QList<QWidget *> &boxes, QAbstractButton *button)
{
    if (boxes.isEmpty())
        return;
    QPointer<QAbstractButton> target(button);
    // A missing or disabled button leaves Enter consumed with no effect.
    auto *filter = new EnterInBoxes(boxes.first(), [target](QObject *) {
        if (target && target->isEnabled())
            target->click();
    });
    for (QWidget *box : boxes)
        box->installEventFilter(filter);
}

} // namespace ui
