/*
 * Turns file bytes into text. It drops a UTF-8 byte-order mark, decodes as UTF-8, and falls back
 * to GBK on invalid input.
 */
#include "data/textencoding.h"

#include <QStringDecoder>

namespace data {

QString decodeText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        QStringDecoder gbk("GBK");
        // When no GBK codec is available, the UTF-8 result is kept.
        if (gbk.isValid())
            text = gbk(bytes);
    }
    return text;
}

} // namespace data
