// A key-value row as the store reads it back: its json and createdTime columns hold
// whatever the file holds. An input "TIME\nJSON" sets both columns; an input without a
// line break is the json column alone.

#include "FuzzSupport.h"

#include "data/store/KeyValueTableStore.h"

#include <QDir>

#include <sqlcipher/sqlite3.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    static const QString table = QStringLiteral("t");
    static const QString id = QStringLiteral("k");
    static const QString path =
        QDir(fuzzsupport::scratchFolder(QStringLiteral("key_value"))).filePath(QStringLiteral("kv.sqlite"));
    static KeyValueTableStore store(path);
    // A second connection writes the row's raw columns, as a damaged or foreign file would hold them.
    static sqlite3 *raw = [] {
        if (!store.createTableWithName(table) || !store.putString(QStringLiteral("x"), id, table))
            std::abort();
        sqlite3 *db = nullptr;
        if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
            std::abort();
        sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;", nullptr, nullptr, nullptr);
        return db;
    }();

    const QByteArray input = fuzzsupport::bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray json = lineEnd < 0 ? input : input.mid(lineEnd + 1);
    const QByteArray time = lineEnd < 0 ? QByteArray("1700000000") : input.left(lineEnd);

    sqlite3_stmt *update = nullptr;
    if (sqlite3_prepare_v2(raw, "UPDATE t SET json = ?1, createdTime = ?2 WHERE id = 'k'", -1, &update, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_bind_text(update, 1, json.constData(), int(json.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 2, time.constData(), int(time.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(update) != SQLITE_DONE)
        std::abort();
    sqlite3_finalize(update);

    store.getObjectById(id, table);
    store.getStringById(id, table);
    store.getNumberById(id, table);
    if (const auto item = store.getKeyValueTableItemById(id, table))
        item->description();
    if (const auto items = store.getAllItemsFromTable(table))
        for (const KeyValueTableItem &item : *items)
            item.description();
    return 0;
}
