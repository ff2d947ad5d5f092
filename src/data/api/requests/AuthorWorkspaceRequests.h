#pragma once
// Requests with which an author changes a novel: chapters, volumes, the introduction and
// flags, and the cover. Every entry goes to the network; nothing is stored.

#include "data/api/requests/ImageUploadHttpClient.h"

#include <atomic>

// POST /Chaps: `title` and `content` must not be empty.
class CreateChapsPostClient : public CatalogueHttpClient {
public:
    CreateChapsPostClient();
    quint64 createChaps(const QVariantMap &parameters);
    // The new chapter's id ("chapterId"); 0 when the answer names none.
    static qint64 chapterIdOf(const HttpClientResponse &response);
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
// ("cover<novelId>.jpg") beside the form field `novelId`.
class NovelCoverPutClient : public ImageUploadHttpClient {
public:
    NovelCoverPutClient();
    quint64 updateConver(const QImage &conver, qint64 novelId);
    // The new cover's address ("cover"); empty unless the answer gives it as text.
    static QString coverOf(const HttpClientResponse &response);

    QImage conver() const { return image(); }
    void setConver(const QImage &conver) { setImage(conver); }
    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }

protected:
    QString fileName() const override;

private:
    std::atomic<qint64> m_novelId{0};
};
