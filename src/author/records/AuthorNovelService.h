#pragma once
// Turns the directory answer of GET "/novels/<id>/dirs" ("volumeList", each volume with
// its "chapterList") into one list of volumes and one flat list of chapters, both in
// the service's order (nothing is sorted by "sno").

#include <QList>
#include <QVariantMap>

#include <memory>

class AuthorChapter;
class AuthorVolume;

class AuthorNovelService {
public:
    AuthorNovelService();
    ~AuthorNovelService();

    static std::shared_ptr<AuthorChapter> buildChapter(const QVariantMap &dictionary);

    // Replaces what an earlier call built.
    void buildDir(const QVariantMap &dictionary);

    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    const QList<std::shared_ptr<AuthorVolume>> &volumeList() const { return m_volumeList; }
    const QList<std::shared_ptr<AuthorChapter>> &chapterList() const { return m_chapterList; }
    const QVariantMap &dirInfo() const { return m_dirInfo; }

    // One volume of a directory answer with its chapters; both builders read it so.
    struct DirVolume {
        std::shared_ptr<AuthorVolume> volume;
        QList<std::shared_ptr<AuthorChapter>> chapters;
    };
    static QList<DirVolume> readVolumes(const QVariantMap &dictionary);
    // A chapter of a directory or chapter-list answer (no text).
    static std::shared_ptr<AuthorChapter> dirChapter(const QVariantMap &dictionary);
    static std::shared_ptr<AuthorVolume> dirVolume(const QVariantMap &dictionary);

private:
    qint64 m_novelId = 0;
    QList<std::shared_ptr<AuthorVolume>> m_volumeList;
    QList<std::shared_ptr<AuthorChapter>> m_chapterList;
    QVariantMap m_dirInfo;
};
