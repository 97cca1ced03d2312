#pragma once
// The readers of the single formats, behind readSheet().
#include "tools/sheets/sheet.h"

#include <QByteArray>

namespace sheets::detail {

Sheet readXlsx(const QString &path, const ReadProgress &progress);
Sheet readXls(const QString &path, const ReadProgress &progress);
Sheet readCsv(const QByteArray &bytes, const ReadProgress &progress);

// The sentence for a file of the given kind that could not be read.
QString damaged(const QString &path, const QString &kind);

} // namespace sheets::detail
