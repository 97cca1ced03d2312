#pragma once
// Open and save dialogs and the desktop opener go through here, so tests can
// answer them and see what would have been opened.
#include <QString>
#include <QUrl>

class QWidget;

namespace ui {

// Whether the save dialog asks before a chosen existing file is replaced.
enum class ExistingFile { Ask, ReplaceSilently };

class DesktopSink {
public:
    virtual ~DesktopSink() = default;
    // Empty text means the operator cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                                 ExistingFile existing) = 0;
    // Opens a file, a mail address or a web page with the desktop's application; false on failure.
    virtual bool openUrl(const QUrl &url) = 0;
};

// Installs a sink for the run (nullptr restores the real dialogs); returns the previous one.
DesktopSink *setDesktopSink(DesktopSink *sink);

QString askOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        ExistingFile existing = ExistingFile::Ask);
bool openExternally(const QUrl &url);
bool openFileExternally(const QString &path);

} // namespace ui
