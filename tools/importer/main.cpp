// importer: appends chosen record sets of a database file to the live database.
#include "screens/translations.h"
#include "tools/importer/importfrm.h"

#include <QApplication>

int main(int argc, char **argv)
{
    ui::useChineseLocale();
    QApplication app(argc, argv);
    ui::useChineseToolkitTexts(app);
    QApplication::setApplicationName(importer::applicationTitle());
    importer::ImportFrm window;
    window.show();
    window.exec();
    return 0;
}
