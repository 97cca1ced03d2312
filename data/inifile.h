#pragma once
// SystemSet.ini in the program directory and the other small INI files of the
// system's options. Reading follows the profile rules the settings have
// always had: sections and keys match without regard to letter case, blanks
// around keys and values do not count, and an absent key reads as "wrong".
// Files are written as UTF-8; a legacy file in the GBK code page is still read.
#include <QString>

namespace data {

// What a setting reads when its key is absent.
QString absentSetting();

// One INI file: read and write single keys, keeping every other line.
QString readIniValue(const QString &file, const QString &section, const QString &key, const QString &fallback = absentSetting());
// Creates the file (and its folder) on first write. False when it cannot be written.
bool writeIniValue(const QString &file, const QString &section, const QString &key, const QString &value);

// SystemSet.ini in the program directory.
QString readSystemSetting(const QString &section, const QString &key);
bool writeSystemSetting(const QString &section, const QString &key, const QString &value);

} // namespace data
