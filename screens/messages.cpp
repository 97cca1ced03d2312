/*
 * Routes every message through a MessageSink: the sink installed by setMessageSink when there is
 * one, otherwise one process-wide BoxSink that shows modal QMessageBox dialogs with their own
 * button texts. The free functions choose the MessageKind and forward to whichever sink is current
 * at the moment of the call. guarded turns a thrown DbError into an error box and a false result.
 */
#include "screens/messages.h"

#include "data/dberror.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

class BoxSink : public MessageSink {
public:
    void show(QWidget *parent, MessageKind kind, const QString &text, const QString &caption) override
    {
        QMessageBox::Icon icon = QMessageBox::Information;
        if (kind == MessageKind::Warning)
            icon = QMessageBox::Warning;
        else if (kind == MessageKind::Error)
            icon = QMessageBox::Critical;
        else if (kind == MessageKind::Plain)
            icon = QMessageBox::NoIcon;
        // exec runs a local event loop until the box closes, so the caller continues only after
        // the operator has answered.
        QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
    }
    bool confirm(QWidget *parent, const QString &text, const QString &caption) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
        return box.exec() == QMessageBox::Yes;
    }
    bool offer(QWidget *parent, const QString &text, const QString &caption, const QString &action) override
    {
        // With NoButton the box starts empty. The action button is added with AcceptRole and the
        // close button with RejectRole, and only a click on the action button returns true, so any
        // other way of closing the box returns false.
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::NoButton, parent);
        QAbstractButton *further = box.addButton(action, QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("确定"), QMessageBox::RejectRole);
        box.exec();
        return box.clickedButton() == further;
    }
};

BoxSink &boxes()
{
    static BoxSink sink;
    return sink;
}

MessageSink *&current()
{
    static MessageSink *sink = nullptr;
    return sink;
}

// The sink is chosen anew on every call, so setMessageSink takes effect from the next message on.
MessageSink &sink() { return current() ? *current() : boxes(); }

} // namespace

MessageSink *setMessageSink(MessageSink *s)
{
    MessageSink *old = current();
    current() = s;
    return old;
}

void inform(QWidget *parent, const QString &text, const QString &caption) { sink().show(parent, MessageKind::Information, text, caption); }
void warn(QWidget *parent, const QString &text, const QString &caption) { sink().show(parent, MessageKind::Warning, text, caption); }
void showError(QWidget *parent, const QString &text, const QString &caption) { sink().show(parent, MessageKind::Error, text, caption); }
void showPlain(QWidget *parent, const QString &text, const QString &caption) { sink().show(parent, MessageKind::Plain, text, caption); }
bool confirm(QWidget *parent, const QString &text, const QString &caption) { return sink().confirm(parent, text, caption); }
bool offer(QWidget *parent, const QString &text, const QString &caption, const QString &action)
{
    return sink().offer(parent, text, caption, action);
}

void showDbError(QWidget *parent, const data::DbError &error) { showError(parent, error.fullText()); }

bool guarded(QWidget *parent, const std::function<void()> &body)
{
    // Only DbError is caught here; any other exception passes on to the caller.
    try {
        body();
        return true;
    } catch (const data::DbError &e) {
        showDbError(parent, e);
    }
    return false;
}

} // namespace ui
