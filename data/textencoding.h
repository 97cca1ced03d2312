#pragma once
// Text files the office hands the programs come in UTF-8 (the Linux text
// encoding) or in the GBK code page of older Chinese desktops; which one is
// told from the bytes, so no one has to say.
#include <QByteArray>
#include <QString>

namespace data {

// The bytes as text: UTF-8 (a leading byte-order mark dropped) when they are
// valid UTF-8, otherwise GBK.
QString decodeText(QByteArray bytes);

} // namespace data
