#pragma once
// The create form's model as far as the category goes: the service's categories
// ("/noveltypes", kept seven days) and the one the author chose. Load results go out on
// "CreateMyNovelViewModel loadSignal" as {type, code, msg}: type 0 for the category
// list, code 1 on success and -1 on failure.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class NovelTypesGetClient;

class CreateMyNovelViewModel : public QObject, public HttpClientDelegate {
    Q_OBJECT
public:
    // Starts the category load, a kept answer allowed.
    explicit CreateMyNovelViewModel(QObject *parent = nullptr);
    ~CreateMyNovelViewModel() override;

    QVariantList typeList() const { return m_typeList; }
    platform::reactive::Signal<QVariantMap> loadSignal() const { return m_load.signal(); }
    // 0 while no category is chosen.
    qint64 typeId() const { return m_typeId; }
    QString typeName() const { return m_typeName; }

    void load() { reloadDataOnRemote(false); }
    void reload() { reloadDataOnRemote(true); }
    void reloadDataOnRemote(bool force);
    // Sets both before telling anyone that the name changed.
    void selectType(qint64 typeId, const QString &name);
    void sendSignal(qint64 type, qint64 code, const QString &msg = QString());

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

Q_SIGNALS:
    void typeNameChanged(const QString &typeName);

private:
    QVariantList m_typeList;
    platform::reactive::Subject<QVariantMap> m_load{QStringLiteral("CreateMyNovelViewModel loadSignal")};
    std::unique_ptr<NovelTypesGetClient> m_novelTypesGetClient;
    qint64 m_typeId = 0;
    QString m_typeName;
};
