#pragma once
// The window of the export and import tools: a path box with its "......"
// button, a progress bar, the nine record sets as check boxes, a status line
// and the start and quit buttons. Each tool gives its names and texts and
// says what "......" and the run do.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace data {
class Database;
}
namespace data::transfer {
struct Hooks;
struct Result;
}

namespace tools {

// What sets the two windows apart: the names and texts of their controls and
// what they say (every message under the caption "提示").
struct TransferTexts {
    QString windowName; // the window's object name
    QString caption;
    QString pathLabel;  // Label1, the path box's caption
    QString browseName; // the "......" button
    QString browseAccessibleName;
    QString progressLabel; // Label2
    QString groupTitle;    // GroupBox1 round the set boxes
    QString startName;     // the buttons right of the status line, start first
    QString startText;
    QString quitName;
    QString quitText;

    QString emptyPath; // start with an empty path box
    QString succeeded; // status line and message after a run
    QString failed;    // status line after a failed run
    QString failedSet; // message when a set failed (%1: its caption); nothing was kept
    QString failedRun; // message when the run failed outside a set
};

// Asks the operator for the database server's password (masked); nothing
// when the operator cancels. Tests put a scripted answer in its place.
using PasswordPrompt = std::function<std::optional<QString>(QWidget *parent, const QString &why)>;
PasswordPrompt setPasswordPrompt(PasswordPrompt prompt);

class TransferWindow : public QDialog {
    Q_OBJECT
public:
    // Every way of closing passes here (the close box too): fade out, then close.
    void reject() override;

protected:
    TransferWindow(const TransferTexts &texts, QWidget *parent);

    // The start button's handler: refuses an empty path box, else start().
    void startRun();
    // The path box not empty: checks the path and runs the transfer through
    // runTransfer().
    virtual void start(const QString &path) = 0;

    // Runs one transfer with the status line and the progress bar following
    // it, and tells how it ended, with each set's rows added and skipped. run
    // passes the hooks on to the transfer; a DbError it throws is told as a
    // failed run. The window's controls take no clicks meanwhile.
    void runTransfer(const std::function<data::transfer::Result(const data::transfer::Hooks &)> &run);

    void setPath(const QString &path);
    // A button by object name; each tool connects its buttons to its own handlers.
    QPushButton *button(const QString &name) const;
    QList<int> tickedSets() const;
    // Opens the live store where SystemSet.ini places it, for one run. When
    // a server refuses the password of libpq's usual means the operator is
    // asked for it; a password that worked is kept for the window's life
    // (never written anywhere). Throws DbError, also when the operator cancels.
    std::unique_ptr<data::Database> openLiveStore();
    static QString messageCaption();

private:
    // Disables (or enables again) the buttons, the set boxes and the path box.
    void setBusy(bool busy);

    const TransferTexts m_texts;
    QString m_serverPassword;
    bool m_running = false; // a run is under way: closing waits for it
    QLineEdit *m_path = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QList<QCheckBox *> m_sets;
};

} // namespace tools
