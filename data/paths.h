#pragma once
// Where the system's files are. Two layouts:
// - One folder (the build tree, TUVARIN_PROGRAM_DIR, or setProgramDir in
//   tests): the programs, their shared files, the school and the settings all
//   live in the program directory.
// - Installed (the executable in <prefix>/bin beside <prefix>/share/tuvarin,
//   whether installed by the package or unpacked anywhere): the shared files
//   stay in <prefix>/share/tuvarin, each operator's school lives in the XDG data
//   folder (~/.local/share/tuvarin/) and the settings in the XDG config folder
//   (~/.config/tuvarin/).
#include <QString>

namespace data {

// True when the running program is an installed copy, whatever folder it is
// pointed at.
bool installedCopy();
// True when an installed copy keeps its files in the XDG folders (no one
// folder is named for the run).
bool installedLayout();
// The folder of the school's files (database, backups, template, reports):
// the program directory, or the XDG data folder when installed. With a
// trailing separator, as every folder below.
QString programDir();
void setProgramDir(const QString &dir);  // override for the run (tests)
// Help page, pictures, icons and the shipped empty template.
QString sharedFilesDir();
// SystemSet.ini and the settings screen's own store.
QString settingsDir();
QString liveDatabasePath();              // database/Kolvane.mdb
// NullDataBase/Kolvane.mdb of the school's folder; an installed copy whose
// folder has none (a school on a server) uses the shipped one.
QString templateDatabasePath();
QString defaultBackupPath();             // backupdata/Ret.mdb
QString backupDir();                     // backupdata/
QString settingsIniPath();               // SystemSet.ini
QString reportsDir();                    // reports/ (or TUVARIN_REPORT_DIR)

} // namespace data
