#include "foundation/values/NSStringZRDESEncrypt.h"

#include "foundation/values/NSStringExtension.h"
#include "foundation/values/NSStringZRHexstring.h"

#include <QByteArray>

// Single DES lives only in OpenSSL 3's deprecated low-level interface (or its legacy
// provider, a separate module); the low-level cipher is built into libcrypto.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <cstring>

namespace NSStringZRDESEncrypt {

namespace {
constexpr qsizetype outputCapacity = 1024;
}

QString hexStringByDesEncryptWithString(const QString &text, const QString &key)
{
    const QByteArray keyBytes = key.toUtf8();
    if (keyBytes.size() < 8)
        return {};
    QByteArray plain = text.toUtf8();
    const int padding = 8 - int(plain.size() % 8);
    if (plain.size() + padding > outputCapacity)
        return {};
    plain.append(QByteArray(padding, char(padding)));

    DES_cblock keyBlock;
    std::memcpy(keyBlock, keyBytes.constData(), 8);
    DES_cblock iv;
    std::memcpy(iv, keyBytes.constData(), 8);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&keyBlock, &schedule);

    QByteArray cipher(plain.size(), Qt::Uninitialized);
    DES_ncbc_encrypt(reinterpret_cast<const unsigned char *>(plain.constData()),
                     reinterpret_cast<unsigned char *>(cipher.data()), long(plain.size()), &schedule, &iv, DES_ENCRYPT);
    return NSStringZRHexstring::getHexStringWithData(cipher);
}

QString encodeBase64(const QString &text)
{
    return NSStringExtension::encodeBase64(text);
}

QString decodeBase64(const QString &text)
{
    return NSStringExtension::decodeBase64(text);
}

} // namespace NSStringZRDESEncrypt
