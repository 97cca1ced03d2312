// importer: appends chosen record sets of a database file to the live database.
#include "tools/importer/importfrm.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(importer::applicationTitle());
    importer::ImportFrm window;
    window.show();
    window.exec();
    return 0;
}
