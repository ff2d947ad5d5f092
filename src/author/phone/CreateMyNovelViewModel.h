#pragma once
// The create form's model: the service's categories ("/noveltypes", kept seven days),
// the one the author chose, the form's fields and the new novel's first volume. Load
// results go out on "CreateMyNovelViewModel loadSignal" as {type, code, msg}: type 0
// for the category list, 1 for the first volume; code 1 on success and -1 on failure.
// A failed first volume is sent again at once, at most kVolumeAttempts times in all;
// the last failure goes out with code -2 so the form can tell the author.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Signal.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class CreateVolumePostClient;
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

    static constexpr int kVolumeAttempts = 3;
    // The code of the first volume's result once every attempt has failed.
    static constexpr qint64 kVolumeGaveUp = -2;

    QString novelName() const { return m_novelName; }
    void setNovelName(const QString &name) { m_novelName = name; }
    QString introl() const { return m_introl; }
    void setIntrol(const QString &introl) { m_introl = introl; }
    QString coverUrl() const { return m_coverUrl; }
    void setCoverUrl(const QString &url) { m_coverUrl = url; }
    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    int volumeAttempts() const { return m_volumeAttempts; }

    // The message of the first check the fields fail, in the form's order; null when
    // all pass. `placeholder` is the introduction's placeholder as shown.
    QString firstFailedCheck(const QString &placeholder) const;

    void load() { reloadDataOnRemote(false); }
    void reload() { reloadDataOnRemote(true); }
    void reloadDataOnRemote(bool force);
    // Sets both before telling anyone that the name changed.
    void selectType(qint64 typeId, const QString &name);
    // Creates the first volume of the novel the service just created; nothing while
    // the model holds no novel id.
    void createFirstVolumes(qint64 novelId);
    void sendSignal(qint64 type, qint64 code, const QString &msg = QString());

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

Q_SIGNALS:
    void typeNameChanged(const QString &typeName);

private:
    QVariantList m_typeList;
    platform::reactive::Subject<QVariantMap> m_load{QStringLiteral("CreateMyNovelViewModel loadSignal")};
    std::unique_ptr<NovelTypesGetClient> m_novelTypesGetClient;
    std::unique_ptr<CreateVolumePostClient> m_createVolumePostClient;
    qint64 m_typeId = 0;
    QString m_typeName;
    QString m_novelName;
    QString m_introl;
    QString m_coverUrl;
    qint64 m_novelId = 0;
    int m_volumeAttempts = 0;
};
