#include "screens/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

// Words of the file dialog that the installed catalogues leave in English.
class MissingToolkitWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QByteArrayView where(context);
        if (where != "QAbstractFileIconProvider" && where != "QFileSystemModel" && where != "QFileDialog")
            return {};
        const QByteArrayView word(source);
        if (word == "Folder")
            return QStringLiteral("文件夹");
        if (word == "File")
            return QStringLiteral("文件");
        if (word == "Drive")
            return QStringLiteral("驱动器");
        if (word == "%1 File")
            return QStringLiteral("%1 文件");
        return {};
    }
};

} // namespace

void useChineseLocale()
{
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qputenv("LANGUAGE", "zh_CN:zh");
}

bool useChineseToolkitTexts(QCoreApplication &app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // Installed first, so the toolkit's own catalogue is asked before it.
    QCoreApplication::installTranslator(new MissingToolkitWords(&app));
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
