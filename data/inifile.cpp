/*
 * Reads and rewrites single keys of INI-style text files, line by line. readLines turns a file
 * into lines, and sectionOf and isKeyLine classify each line. readIniValue and writeIniValue both
 * walk those lines while tracking which section they are in. A write rebuilds the whole line list
 * with one entry changed or added, then saves it in one piece, so other lines, comments and blank
 * lines keep their place.
 */
#include "data/inifile.h"

#include "data/paths.h"
#include "data/privatefiles.h"
#include "data/textencoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace data {

namespace {

// The file's lines; a file that is not valid UTF-8 is a legacy GBK file.
QStringList readLines(const QString &file)
{
    // A file that cannot be opened, including one that does not exist yet, reads as no lines.
    // Readers then return their fallback, and a write starts from an empty file.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = decodeText(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final newline leaves one empty piece after the split; dropping it stops each rewrite
    // from adding another blank line at the end.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "[name]" -> name, otherwise a null string.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isKeyLine(const QString &line, const QString &key, QString *value = nullptr)
{
    // The key is everything before the first '=', so "a=b=c" gives key "a" and value "b=c". A line
    // without '=' never matches.
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString absentSetting() { return QStringLiteral("wrong"); }

// The first matching key in any block of the section wins. Keys above the first header belong to
// no section and never match.
QString readIniValue(const QString &file, const QString &section, const QString &key, const QString &fallback)
{
    bool inSection = false;
    for (const QString &line : readLines(file)) {
        const QString s = sectionOf(line);
        if (!s.isNull()) {
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line, key, &value))
            return value;
    }
    return fallback;
}

bool writeIniValue(const QString &file, const QString &section, const QString &key, const QString &value)
{
    // A line break would end the entry and start a line of its own: the
    // value is refused rather than written in two halves.
    for (const QString &part : {section, key, value})
        if (part.contains(QLatin1Char('\n')) || part.contains(QLatin1Char('\r')))
            return false;
    QStringList lines = readLines(file);
    const QString entry = key + QLatin1Char('=') + value;
    int sectionStart = -1; // line of the section header
    int sectionEnd = -1;   // one past the section's last non-empty line
    bool written = false;
    // The scan stops at the first header after the matching section, so only the section's first
    // block is searched and edited, and only the first matching key line in it is replaced.
    for (int i = 0; i < lines.size() && !written; ++i) {
        const QString s = sectionOf(lines.at(i));
        if (!s.isNull()) {
            if (sectionStart >= 0)
                break;
            if (s.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = sectionEnd = i + 1;
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (isKeyLine(lines.at(i), key)) {
            lines[i] = entry;
            written = true;
        } else if (!lines.at(i).trimmed().isEmpty()) {
            // Comment lines move the end too, but blank lines do not, so a new entry lands after
            // the section's last content and the blank separator stays below it. Example:
            // "[A]","x=1","","[B]" gives sectionEnd 2 and becomes "[A]","x=1","k=v","","[B]".
            sectionEnd = i + 1;
        }
    }
    if (!written) {
        if (sectionStart >= 0) {
            lines.insert(sectionEnd, entry);
        } else {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        }
    }
    try {
        makePrivateDirs(QFileInfo(file).absolutePath());
    } catch (const DbError &) {
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was; the text goes out as UTF-8 with LF endings.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Settings and the autostart entry are the owner's own.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return out.commit();
}

QString readSystemSetting(const QString &section, const QString &key) { return readIniValue(settingsIniPath(), section, key); }

bool writeSystemSetting(const QString &section, const QString &key, const QString &value)
{
    return writeIniValue(settingsIniPath(), section, key, value);
}

} // namespace data
