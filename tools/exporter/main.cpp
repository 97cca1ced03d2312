// exporter: copies chosen record sets of the live database into a new file.
#include "screens/translations.h"
#include "tools/exporter/exportfrm.h"

#include <QApplication>

int main(int argc, char **argv)
{
    ui::useChineseLocale();
    QApplication app(argc, argv);
    ui::useChineseToolkitTexts(app);
    QApplication::setApplicationName(exporter::applicationTitle());
    exporter::ExportFrm window;
    window.show();
    window.exec();
    return 0;
}
