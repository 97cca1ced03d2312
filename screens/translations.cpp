#include "screens/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool useChineseToolkitTexts(QCoreApplication &app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application, so the texts stay for the whole run.
    auto *toolkit = new QTranslator(&app);
    if (!toolkit->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
        delete toolkit;
        return false;
    }
    QCoreApplication::installTranslator(toolkit);
    return true;
}

} // namespace ui
