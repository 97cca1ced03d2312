#pragma once
// Helpers shared by the tests: a fresh program directory with a live
// database per test, a recorder for the message seam and scripted answers
// for the file dialogs and the desktop opener.
#include "data/database.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "screens/screencontext.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

namespace testing {

struct RecordedMessage {
    ui::MessageKind kind;
    QString text;
    QString caption;
};

// Records every message; confirmations and offers take the queued answers (Yes when none is queued).
class MessageRecorder : public ui::MessageSink {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    void show(QWidget *parent, ui::MessageKind kind, const QString &text, const QString &caption) override;
    bool confirm(QWidget *parent, const QString &text, const QString &caption) override;
    // Recorded as an information; pressing the further button takes the queued answer like a confirmation.
    bool offer(QWidget *parent, const QString &text, const QString &caption, const QString &action) override;

    QList<RecordedMessage> messages;
    QList<bool> answers;
    void clear() { messages.clear(); }
    RecordedMessage last() const { return messages.isEmpty() ? RecordedMessage{} : messages.last(); }
    QString lastText() const { return last().text; }
    QString lastCaption() const { return last().caption; }

private:
    ui::MessageSink *m_previous;
};

// Answers file dialogs from queues (empty answer = cancel) and records opened URLs.
class DesktopRecorder : public ui::DesktopSink {
public:
    DesktopRecorder();
    ~DesktopRecorder() override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         ui::ExistingFile existing) override;
    bool openUrl(const QUrl &url) override;

    QList<QString> openAnswers;
    QList<QString> saveAnswers;
    QList<QUrl> opened;
    bool openSucceeds = true; // false: the desktop has no application for what is opened
    QString lastFilter;
    ui::ExistingFile lastExisting = ui::ExistingFile::Ask; // of the last save dialog

private:
    ui::DesktopSink *m_previous;
};

// Replaces the file at path by a database keyed with key whose pages have
// the 1 KiB size of the earlier version (the file is started with the
// store's own calls; the data layer writes 4 KiB pages), holding the given
// tables of the system. Returns it open.
std::unique_ptr<data::Database> createEarlierPageSizeDatabase(const QString &path, const QStringList &tables,
                                                              const QString &key = data::databasePassword());
// Every table of the system.
QStringList allTableNames();

// Saves a picture of the screen as NAME.png when TUVARIN_SHOTS names a folder (for looking at it).
void shoot(QWidget *screen, const char *name);

// True when the tests run against the server store (TUVARIN_TEST_STORE=server,
// the server named by TUVARIN_TEST_SERVER and TUVARIN_TEST_SERVER_PASSWORD):
// every ProgramDir's db() is then a school of its own on that server.
bool onServer();

// A program directory in a temporary folder with a live database holding one
// administrator (name "admin", password "admin", every flag "2") and the template.
class ProgramDir {
public:
    ProgramDir();
    ~ProgramDir();
    QString path() const;                // with trailing separator
    data::Database &db();                // opened on first use, kept open
    // A second connection to the same school, as another operator's program has.
    std::unique_ptr<data::Database> openAnother() const;
    ui::ScreenContext context(const QString &user = QStringLiteral("admin"));
    void closeDb() { m_db.reset(); }

private:
    QTemporaryDir m_dir;
    QString m_serverDb; // the school's database on the test server, when there is one
    std::unique_ptr<data::Database> m_db;
};

// Presses "取消" on the progress dialog of long work as soon as it shows (it
// shows at once while this lives), then calls `then`, e.g. to release a lock
// the work waits for, so that it reaches its next step and stops there.
class LongWorkCanceller {
public:
    explicit LongWorkCanceller(std::function<void()> then = {});
    ~LongWorkCanceller();
    bool pressed = false;
    QString caption;    // the dialog's title
    QString label;      // what it said was being done
    QString cancelText; // its button

private:
    QTimer m_poll;
    std::function<void()> m_then;
};

// Takes a lock on table through `other` that keeps every other connection
// from reading it, until `other` rolls back.
void holdTable(data::Database &other, const QString &table);

} // namespace testing

// For a test of the file itself (its key, its locks, its bytes): nothing of
// it is there when the school is on a server.
#define SKIP_ON_SERVER()                                                                                               \
    do {                                                                                                               \
        if (testing::onServer())                                                                                       \
            QSKIP("a test of the database file");                                                                      \
    } while (false)
