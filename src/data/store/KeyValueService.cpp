/*
 * Puts the application's choice of file, key and table creation on top of KeyValueTableStore. The
 * constructor picks the file, opens the store and turns table creation on; after that the
 * operations are handed straight to the store. Two process-wide instances, one plain and one
 * keyed, are built on first use. A store that did not open still gives a usable object: its writes
 * return false, and the reason was logged at construction.
 */
#include "data/store/KeyValueService.h"

#include "data/store/KeyValueTableStore.h"
#include "data/store/StoreFolder.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QDir>

QString KeyValueService::defaultTableName()
{
    return QStringLiteral("df_kv");
}

QString KeyValueService::encryptKeySetting()
{
    return QStringLiteral("kv.encrypt.key");
}

// The same object as sharedDefaultInstance(), not a second connection.
KeyValueService &KeyValueService::sharedInstance()
{
    return sharedDefaultInstance();
}

KeyValueService &KeyValueService::sharedDefaultInstance()
{
    // A function-local static is built once even when several threads arrive together. The null
    // path asks the constructor for the default file.
    static const std::unique_ptr<KeyValueService> instance = std::make_unique<KeyValueService>(QString());
    return *instance;
}

KeyValueService &KeyValueService::sharedEncryptInstance()
{
    // The lambda runs on the first call only, so the setting must hold the key by then; a key set
    // later is not picked up until the process starts again.
    static const std::unique_ptr<KeyValueService> instance = [] {
        const QString key = platform::UserDefaults::standard().value(encryptKeySetting()).toString();
        if (key.isEmpty()) {
            Log::error(QStringLiteral("no key in the setting \"%1\"; the encrypted key-value store stays closed")
                           .arg(encryptKeySetting()));
            // Without a key nothing is opened: an unencrypted twin must never be created.
            return std::make_unique<KeyValueService>(QStringLiteral(""));
        }
        return std::make_unique<KeyValueService>(QString(), key);
    }();
    return *instance;
}

KeyValueService::KeyValueService(const QString &path, const QString &encryptKey)
{
    QString file = path;
    // Only a null path picks a default file. An empty path that is not null goes through
    // unchanged, and the table store then opens nothing.
    if (file.isNull()) {
        // The key decides the name, so the plain and the keyed store never share a default file.
        file = QDir(store::sqliteRootDir())
                   .filePath(encryptKey.isEmpty() ? QStringLiteral("Lintrove.KV.db")
                                                  : QStringLiteral("Lintrove.KV.Encrypt.db"));
    }
    m_kvstore = std::make_unique<KeyValueTableStore>(file, encryptKey);
    // Set before the object is handed out, so that the first operation already finds its table
    // created.
    m_kvstore->setCreatesTables(true);
    if (!m_kvstore->isOpen())
        Log::error(QStringLiteral("cannot open %1: %2").arg(file, m_kvstore->openError()));
    else if (!keepsWrites())
        Log::error(QStringLiteral("%1 keeps nothing written to it: %2").arg(file, m_kvstore->openError()));
}

KeyValueService::~KeyValueService() = default;

bool KeyValueService::isOpen() const
{
    return m_kvstore->isOpen();
}

bool KeyValueService::keepsWrites() const
{
    // An open store with an error text is one whose file can only be read. hadTrouble() stays true
    // once set, so this can turn from true to false during a run but not back.
    return m_kvstore->isOpen() && m_kvstore->openError().isEmpty() && !m_kvstore->hadTrouble();
}

void KeyValueService::createTableWithName(const QString &tableName)
{
    m_kvstore->createTableWithName(tableName);
}

bool KeyValueService::putObject(const QVariant &object, const QString &objectId, const QString &tableName)
{
    return m_kvstore->putObject(object, objectId, tableName);
}

bool KeyValueService::putObjects(const QVariantList &objects, const QStringList &objectIds, const QString &tableName)
{
    return m_kvstore->putObjects(objects, objectIds, tableName);
}

bool KeyValueService::putString(const QString &string, const QString &stringId, const QString &tableName)
{
    return m_kvstore->putString(string, stringId, tableName);
}

bool KeyValueService::putNumber(const QVariant &number, const QString &numberId, const QString &tableName)
{
    return m_kvstore->putNumber(number, numberId, tableName);
}

QVariant KeyValueService::getObjectById(const QString &objectId, const QString &tableName)
{
    return m_kvstore->getObjectById(objectId, tableName);
}

QString KeyValueService::getStringById(const QString &stringId, const QString &tableName)
{
    return m_kvstore->getStringById(stringId, tableName);
}

QVariant KeyValueService::getNumberById(const QString &numberId, const QString &tableName)
{
    return m_kvstore->getNumberById(numberId, tableName);
}

std::optional<KeyValueTableItem> KeyValueService::getKeyValueTableItemById(const QString &objectId, const QString &tableName)
{
    return m_kvstore->getKeyValueTableItemById(objectId, tableName);
}

quint64 KeyValueService::getCountFromTable(const QString &tableName)
{
    return m_kvstore->getCountFromTable(tableName);
}

std::optional<QList<KeyValueTableItem>> KeyValueService::getAllItemsFromTable(const QString &tableName)
{
    return m_kvstore->getAllItemsFromTable(tableName);
}

// Dropping suits this class because the next row operation creates the table again; the store's
// own clearTable() would keep the empty table.
void KeyValueService::clearTable(const QString &tableName)
{
    // Dropping takes the rows with it, in one job.
    m_kvstore->dropTable(tableName);
}

bool KeyValueService::deleteObjectById(const QString &objectId, const QString &tableName)
{
    return m_kvstore->deleteObjectById(objectId, tableName);
}

bool KeyValueService::deleteObjectsByIdArray(const QStringList &objectIds, const QString &tableName)
{
    return m_kvstore->deleteObjectsByIdArray(objectIds, tableName);
}

bool KeyValueService::deleteObjectsByIdPrefix(const QString &prefix, const QString &tableName)
{
    return m_kvstore->deleteObjectsByIdPrefix(prefix, tableName);
}

bool KeyValueService::checkpointAndTruncateLog()
{
    return m_kvstore->checkpointAndTruncateLog();
}
