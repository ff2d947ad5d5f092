#include "author/records/AuthorNovelService.h"

#include "author/records/AuthorChapter.h"
#include "author/records/AuthorVolume.h"

AuthorNovelService::AuthorNovelService() = default;
AuthorNovelService::~AuthorNovelService() = default;

std::shared_ptr<AuthorChapter> AuthorNovelService::buildChapter(const QVariantMap &dictionary)
{
    return AuthorChapter::build(dictionary);
}

std::shared_ptr<AuthorVolume> AuthorNovelService::dirVolume(const QVariantMap &dictionary)
{
    return AuthorVolume::build(dictionary);
}

std::shared_ptr<AuthorChapter> AuthorNovelService::dirChapter(const QVariantMap &dictionary)
{
    std::shared_ptr<AuthorChapter> chapter = AuthorChapter::build(dictionary);
    // A directory lists chapters without their texts, whatever else an entry carries.
    chapter->content = QString();
    return chapter;
}

QList<AuthorNovelService::DirVolume> AuthorNovelService::readVolumes(const QVariantMap &dictionary)
{
    QList<DirVolume> volumes;
    for (const QVariant &item : dictionary.value(QStringLiteral("volumeList")).toList()) {
        const QVariantMap volume = item.toMap();
        DirVolume entry{dirVolume(volume), {}};
        for (const QVariant &chapter : volume.value(QStringLiteral("chapterList")).toList())
            entry.chapters.append(dirChapter(chapter.toMap()));
        volumes.append(entry);
    }
    return volumes;
}

void AuthorNovelService::buildDir(const QVariantMap &dictionary)
{
    m_volumeList.clear();
    m_chapterList.clear();
    m_dirInfo = dictionary;
    for (const DirVolume &entry : readVolumes(dictionary)) {
        m_volumeList.append(entry.volume);
        m_chapterList.append(entry.chapters);
    }
}
