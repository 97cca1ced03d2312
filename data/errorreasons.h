#pragma once
// The reasons the store, the file system and the spreadsheet library give in
// English, said as the plain Chinese sentences the operator reads. The
// original text goes to the program's log for the developer.
#include <QString>

namespace data {

// The sentence for a reason; empty when the message before it already says
// everything (a too-long value, a bad date) or when no sentence fits (the
// reason is then only logged).
QString reasonInChinese(const QString &reason);

// Writes a reason to the log (standard error), once per error shown.
void logReason(const QString &message, const QString &reason);

} // namespace data
