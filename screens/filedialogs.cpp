/*
 * Routes file dialogs and URL opening through a replaceable DesktopSink. A function-local pointer
 * holds the installed sink; while it is null, a static RealDesktop calls QFileDialog and
 * QDesktopServices. The sink is looked up on every call, so setDesktopSink takes effect from the
 * next request. Only the pointer is stored, so the caller keeps ownership and the installed sink
 * must outlive its installation.
 */
#include "screens/filedialogs.h"

#include <QDesktopServices>
#include <QFileDialog>

namespace ui {

namespace {

class RealDesktop : public DesktopSink {
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         ExistingFile existing) override
    {
        // ReplaceSilently turns off the overwrite question through DontConfirmOverwrite; Ask keeps
        // the default options.
        const QFileDialog::Options options =
            existing == ExistingFile::Ask ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
    }
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

DesktopSink *&current()
{
    static DesktopSink *sink = nullptr;
    return sink;
}

DesktopSink &sink()
{
    static RealDesktop real;
    return current() ? *current() : real;
}

} // namespace

DesktopSink *setDesktopSink(DesktopSink *s)
{
    DesktopSink *old = current();
    current() = s;
    return old;
}

QString askOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return sink().openFileName(parent, caption, dir, filter);
}
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        ExistingFile existing)
{
    return sink().saveFileName(parent, caption, dir, filter, existing);
}
bool openExternally(const QUrl &url) { return sink().openUrl(url); }
// A local path is turned into a file URL so that it goes through the same opener as any other URL.
bool openFileExternally(const QString &path) { return sink().openUrl(QUrl::fromLocalFile(path)); }

} // namespace ui
