/*
 * Reads the background picture setting from the SETSCREEN section of the system settings.
 */
#include "shell/systemsettings.h"

namespace shell {

QString backgroundPicturePath() { return readSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("JPEGFILEPATH")); }

} // namespace shell
