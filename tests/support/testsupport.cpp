/*
 * Test helpers built around a throwaway program directory. ProgramDir points the data layer at its
 * own directory and creates the live and template databases there. On a server run it also creates
 * a database of its own on the test server and drops it on destruction. MessageRecorder and
 * DesktopRecorder install themselves as the message and desktop sinks for their lifetime and
 * answer from queues the test fills. LongWorkCanceller presses cancel on the first work progress
 * dialog, and holdTable locks a table from a second connection.
 */
#include "tests/support/testsupport.h"

#include "data/paths.h"
#include "data/schema.h"
#include "data/server/serverstore.h"
#include "data/setup.h"
#include "screens/backgroundwork.h"
#include "screens/environment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <sqlite3.h>

namespace testing {

std::unique_ptr<data::Database> createEarlierPageSizeDatabase(const QString &path, const QStringList &tables, const QString &key)
{
    QFile::remove(path);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const QByteArray k = key.toUtf8();
    sqlite3_key(raw, k.constData(), int(k.size()));
    sqlite3_exec(raw, "pragma cipher_page_size = 1024; pragma user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    auto db = data::Database::open(path, key);
    data::schema::createTables(*db, tables);
    return db;
}

QStringList allTableNames()
{
    QStringList names;
    for (const auto &t : data::schema::tables())
        names << t.name;
    return names;
}

// Only the exact value "server" selects the server store; any other value, or none, means the file
// store.
bool onServer() { return qgetenv("TUVARIN_TEST_STORE") == "server"; }

void shoot(QWidget *screen, const char *name)
{
    const QString dir = qEnvironmentVariable("TUVARIN_SHOTS");
    // Screenshots are taken only when TUVARIN_SHOTS names a folder; the file is that folder plus
    // name and ".png".
    if (!dir.isEmpty())
        screen->grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

namespace {
QString serverConnection() { return QString::fromUtf8(qgetenv("TUVARIN_TEST_SERVER")); }
QString serverPassword() { return QString::fromUtf8(qgetenv("TUVARIN_TEST_SERVER_PASSWORD")); }
} // namespace


// The previous sink is kept and put back in the destructor, so recorders must end in the reverse
// order they were made.
MessageRecorder::MessageRecorder() : m_previous(ui::setMessageSink(this)) {}
MessageRecorder::~MessageRecorder() { ui::setMessageSink(m_previous); }

void MessageRecorder::show(QWidget *, ui::MessageKind kind, const QString &text, const QString &caption)
{
    messages.append({kind, text, caption});
}

bool MessageRecorder::confirm(QWidget *, const QString &text, const QString &caption)
{
    messages.append({ui::MessageKind::Question, text, caption});
    // Answers are used front first; once they run out, every question is answered yes.
    return answers.isEmpty() ? true : answers.takeFirst();
}

bool MessageRecorder::offer(QWidget *, const QString &text, const QString &caption, const QString &)
{
    // An offer is recorded as information, and its fourth argument is ignored.
    messages.append({ui::MessageKind::Information, text, caption});
    return answers.isEmpty() ? true : answers.takeFirst();
}

DesktopRecorder::DesktopRecorder() : m_previous(ui::setDesktopSink(this)) {}
DesktopRecorder::~DesktopRecorder() { ui::setDesktopSink(m_previous); }

QString DesktopRecorder::openFileName(QWidget *, const QString &, const QString &, const QString &filter)
{
    lastFilter = filter;
    // With no queued answer, the file dialog result is empty text.
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString DesktopRecorder::saveFileName(QWidget *, const QString &, const QString &, const QString &filter,
                                     ui::ExistingFile existing)
{
    lastFilter = filter;
    lastExisting = existing;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

bool DesktopRecorder::openUrl(const QUrl &url)
{
    opened.append(url);
    return openSucceeds;
}

ProgramDir::ProgramDir()
{
    ui::setAnimationsEnabled(false);
    // With animations off and no splash pause, screens act at once under test.
    ui::setSplashPauseMs(0);
    data::setProgramDir(m_dir.path());
    qputenv("TUVARIN_REPORT_DIR", (path() + QStringLiteral("reports")).toUtf8());
    data::createLiveDatabase(data::liveDatabasePath(), QStringLiteral("admin"), QStringLiteral("admin"), false);
    if (onServer()) {
        // A school of its own on the test server, as the live file is for the file store.
        static int made = 0;
        // The process id and a counter make the name differ for each ProgramDir in a run and
        // between runs sharing the server. Any database left over with that name is dropped first.
        m_serverDb = QStringLiteral("tuvarin_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        data::dropServerDatabase(serverConnection(), serverPassword(), m_serverDb);
        data::createServerDatabase(serverConnection(), serverPassword(), m_serverDb);
        auto db = data::connectServer(serverConnection() + QStringLiteral(" dbname=") + m_serverDb, serverPassword(), false);
        data::createSchool(*db, QStringLiteral("admin"), QStringLiteral("admin"));
    }
    data::createTemplateDatabase(data::templateDatabasePath(), false);
}

ProgramDir::~ProgramDir()
{
    // The held connection is closed before its server database is dropped.
    m_db.reset();
    if (!m_serverDb.isEmpty()) {
        try {
            data::dropServerDatabase(serverConnection(), serverPassword(), m_serverDb);
        } catch (const data::DbError &) {
            // A test database left behind goes with the throwaway cluster.
        }
    }
    data::setProgramDir({});
}

QString ProgramDir::path() const { return m_dir.path() + QLatin1Char('/'); }

data::Database &ProgramDir::db()
{
    // The connection is opened on first use and then kept; context() goes through here too.
    if (!m_db)
        m_db = openAnother();
    return *m_db;
}

LongWorkCanceller::LongWorkCanceller(std::function<void()> then) : m_then(std::move(then))
{
    ui::setProgressDialogDelay(0);
    // Every 2 ms the top-level widgets are scanned for a visible progress dialog named
    // WorkProgress. A delay of 0 makes such a dialog appear as soon as work starts.
    m_poll.setInterval(2);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(w);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String("WorkProgress"))
                continue;
            auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("CancelButton"));
            caption = dialog->windowTitle();
            label = dialog->labelText();
            cancelText = cancel ? cancel->text() : QString();
            // Polling stops before the click, so only the first dialog found is handled and the
            // callback runs once. Caption, label and button text are recorded first for the test
            // to check.
            m_poll.stop();
            if (cancel)
                cancel->click();
            // pressed is false when the dialog had no CancelButton; in that case nothing was
            // clicked, but the callback still runs.
            pressed = cancel != nullptr;
            if (m_then)
                m_then();
            return;
        }
    });
    m_poll.start();
}

// The delay is set back to 300 whatever it was before.
LongWorkCanceller::~LongWorkCanceller() { ui::setProgressDialogDelay(300); }

void holdTable(data::Database &other, const QString &table)
{
    // On the file store the whole file is locked and table is unused; on the server only that
    // table is locked. Either way the lock lasts until the transaction on other ends.
    if (other.kind() == data::StoreKind::File) {
        other.exec(QStringLiteral("begin exclusive"));
        return;
    }
    other.begin();
    other.exec(QStringLiteral("lock table \"%1\" in access exclusive mode").arg(table));
}

std::unique_ptr<data::Database> ProgramDir::openAnother() const
{
    // Each call opens a new connection, to the live file or to this directory's server database,
    // so a test can hold locks from one while screens use another.
    if (m_serverDb.isEmpty())
        return data::Database::open(data::liveDatabasePath());
    return data::connectServer(serverConnection() + QStringLiteral(" dbname=") + m_serverDb, serverPassword());
}

ui::ScreenContext ProgramDir::context(const QString &user) { return ui::ScreenContext{&db(), user}; }

} // namespace testing
