#pragma once
// Every information box, confirmation and error of the programs goes through
// here. The application shows real message boxes; tests install a recorder
// that answers confirmations and keeps what was said.
#include <QString>
#include <functional>

class QWidget;
namespace data { class DbError; }

namespace ui {

enum class MessageKind { Information, Warning, Error, Question, Plain };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(QWidget *parent, MessageKind kind, const QString &text, const QString &caption) = 0;
    // Yes/No question; true for Yes.
    virtual bool confirm(QWidget *parent, const QString &text, const QString &caption) = 0;
    // An information box with a button for a further step beside "确定"; true when it was pressed.
    virtual bool offer(QWidget *parent, const QString &text, const QString &caption, const QString &action) = 0;
};

// Installs a sink for the run (nullptr restores the message boxes); returns the previous one.
MessageSink *setMessageSink(MessageSink *sink);

void inform(QWidget *parent, const QString &text, const QString &caption);
void warn(QWidget *parent, const QString &text, const QString &caption);
void showError(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("错误提示"));
// A plain box: no icon, one OK button.
void showPlain(QWidget *parent, const QString &text, const QString &caption);
bool confirm(QWidget *parent, const QString &text, const QString &caption);
bool offer(QWidget *parent, const QString &text, const QString &caption, const QString &action);
// An error of the data layer or the report writer, with its reason.
void showDbError(QWidget *parent, const data::DbError &error);

// Runs a handler body; a DbError it throws is shown as an error box and the
// handler ends there. Returns false when it failed.
bool guarded(QWidget *parent, const std::function<void()> &body);

} // namespace ui
