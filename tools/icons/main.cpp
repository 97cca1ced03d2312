// tuvarin-icons: draws the programs' menu icons for the desktop's icon theme,
// OUTDIR/<size>x<size>/apps/<name>.png, from the same art as the window icon.
#include "shell/artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char **argv)
{
    // The offscreen platform lets the tool draw without a display; a platform already named in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exactly one argument, the output directory, is accepted; anything else prints the usage and
    // exits with status 2 before any directory is made.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tuvarin-icons OUTDIR\n");
        return 2;
    }
    using shell::artwork::Glyph;
    struct Icon {
        const char *name;
        Glyph glyph;
    };
    const Icon icons[] = {{"tuvarin", Glyph::Book}, {"tuvarin-exporter", Glyph::Backup}, {"tuvarin-importer", Glyph::Restore}};
    // Size 48 with OUTDIR out gives out/48x48/apps/. A directory that cannot be made or a file
    // that cannot be written ends the run with status 1, keeping what was already written.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps/").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
            return 1;
        }
        for (const Icon &icon : icons) {
            const QString file = dir + QString::fromLatin1(icon.name) + QStringLiteral(".png");
            if (!shell::artwork::drawnIcon(icon.glyph, QColor(40, 90, 160), size).save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
