#pragma once
// Requests with which an author changes a novel: chapters, volumes, the introduction and
// flags, and the cover. Every entry goes to the network; nothing is stored.

#include "data/api/requests/CatalogueHttpClient.h"

#include <QImage>
#include <QMutex>

// POST /Chaps: `title` and `content` must not be empty.
class CreateChapsPostClient : public CatalogueHttpClient {
public:
    CreateChapsPostClient();
    quint64 createChaps(const QVariantMap &parameters);
};

// PUT /Chaps/{chapsId}.
class ModifyChapsPutClient : public CatalogueHttpClient {
public:
    ModifyChapsPutClient();
    quint64 modifyChaps(const QVariantMap &parameters);
};

// POST /Volumes: `title` must not be empty.
class CreateVolumePostClient : public CatalogueHttpClient {
public:
    CreateVolumePostClient();
    quint64 createVolume(const QVariantMap &parameters);
};

// PUT /Volumes/{volumeId}.
class ModifyVolumePutClient : public CatalogueHttpClient {
public:
    ModifyVolumePutClient();
    quint64 modifyVolume(const QVariantMap &parameters);
};

// PUT /novels/{novelId}: `intro` must not be empty.
class ModifyNovelPutClient : public CatalogueHttpClient {
public:
    ModifyNovelPutClient();
    quint64 modifyNovel(const QVariantMap &parameters);
};

// PUT /novels/{novelId}/Cover with the cover as the multipart file "cover"
// ("cover<novelId>.jpg", image/jpeg) beside the form field `novelId`. A missing
// picture is refused (type 5) rather than sent empty.
class NovelCoverPutClient : public CatalogueHttpClient {
public:
    NovelCoverPutClient();
    quint64 updateConver(const QImage &conver, qint64 novelId);

    QImage conver() const;
    void setConver(const QImage &conver);
    qint64 novelId() const;
    void setNovelId(qint64 novelId);

    void constructingBody(MultipartFormData &form) const override;
    bool httpClientIsCorrectWithParametersData(BaseHttpClient *client, const QVariantMap &parameters) override;

private:
    mutable QMutex m_mutex;
    QImage m_conver;
    qint64 m_novelId = 0;
};
