// A response-cache entry as it is read back from disk: the file under a key's name
// holding whatever a crash, a full disk or another program left there.

#include "FuzzSupport.h"

#include "data/store/ObjectDiskCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    static const QString folder = fuzzsupport::scratchFolder(QStringLiteral("cache_entry"));
    static ObjectDiskCache cache(folder);
    // A fixed "now" (2026-01-01) so that a seed's expiry reads the same on every run.
    static const bool clockSet = [] {
        cache.setClock([] { return QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC); });
        return true;
    }();
    Q_UNUSED(clockSet);

    // The entry of key "k" is the file named by the key's digest.
    static const QString key = QStringLiteral("k");
    static const QString path = QDir(folder).filePath(
        QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex()) + QStringLiteral(".json"));

    const auto write = [&] {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(fuzzsupport::bytes(data, size));
    };
    write();
    cache.objectForKey(key);
    write();
    cache.expiryDateForKey(key);
    write();
    cache.allKeys();
    cache.removeAllObjects();
    return 0;
}
