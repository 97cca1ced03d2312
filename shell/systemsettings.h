#pragma once
// SystemSet.ini in the program directory and the other small stores of the
// system's options. The INI files are read and written by the data layer
// (the tools read where the store is from SystemSet.ini too).
#include "data/inifile.h"

#include <QString>

namespace shell {

using data::absentSetting;
using data::readIniValue;
using data::readSystemSetting;
using data::writeIniValue;
using data::writeSystemSetting;

// SETSCREEN/JPEGFILEPATH: the picture behind the main window ("wrong" when
// never set, empty for the built-in picture).
QString backgroundPicturePath();

} // namespace shell
