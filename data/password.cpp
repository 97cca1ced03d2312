/*
 * Hashes passwords with libsodium's crypto_pwhash_str at its interactive limits and checks typed
 * text against stored values. ensureSodium initializes the library once per process before either.
 */
#include "data/password.h"

#include "data/dberror.h"

#include <sodium.h>

namespace data {

namespace {
void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DbError(QStringLiteral("密码组件无法初始化。"), QStringLiteral("sodium_init failed"));
}
} // namespace

QString hashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DbError(QStringLiteral("内存不足，无法保存密码。"), QStringLiteral("crypto_pwhash_str failed"));
    // The encoded hash is plain ASCII, so Latin-1 carries it unchanged both ways.
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool verifyPassword(const QString &typed, const QString &stored)
{
    ensureSodium();
    // libsodium's encoded hashes begin with "$argon2"; any other stored text is compared as it
    // stands.
    if (!isPasswordHash(stored))
        return typed == stored;
    const QByteArray s = stored.toLatin1();
    const QByteArray p = typed.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), p.constData(), p.size()) == 0;
}

} // namespace data
