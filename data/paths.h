#pragma once
// Every file of the system is found relative to the program directory: the
// directory of the running executable, or TUVARIN_PROGRAM_DIR when set (tests
// and scripted runs point it at a directory of their own).
#include <QString>

namespace data {

QString programDir();                    // with a trailing separator
void setProgramDir(const QString &dir);  // override for the run (tests)
QString liveDatabasePath();              // database/Kolvane.mdb
QString templateDatabasePath();          // NullDataBase/Kolvane.mdb
QString defaultBackupPath();             // backupdata/Ret.mdb
QString backupDir();                     // backupdata/
QString settingsIniPath();               // SystemSet.ini
QString reportsDir();                    // reports/ (or TUVARIN_REPORT_DIR)

} // namespace data
