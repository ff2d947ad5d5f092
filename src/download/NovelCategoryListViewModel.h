#pragma once
// The novel variant of the chapter directory list: the volumes and chapters the
// chapter-content service has stored for the novel (volumes without chapters left
// out), a refresh of the directory from the service on pull, the reading position, and
// "download all" through the novel's download task, whose messages pass on as tips.
// Used at the cache-latest type only: no selection, no pause.

#include "download/MediaCategoryListViewModel.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Chapter.h"

#include <memory>

class Novel;
class QKDownloadNovelTask;

struct NovelCategoryTraits {
    using Volume = ::Chapter;
    using Chapter = ::Article;
    static qint64 volumeKey(const ::Chapter &volume) { return volume._id; }
    static qint64 chapterKey(const Article &article) { return article._id; }
    static qint64 volumeOf(const Article &article) { return article.chapterId; }
};

class NovelCategoryListViewModel : public MediaCategoryLists<NovelCategoryTraits> {
public:
    explicit NovelCategoryListViewModel(std::shared_ptr<Novel> novel);
    ~NovelCategoryListViewModel() override;

    const std::shared_ptr<Novel> &novel() const { return m_novel; }
    const Book &book() const { return m_book; }

    void load() override;
    void reload() override;
    std::optional<platform::IndexPath> currentIndexPath() override;
    void clickDownloadAll() override;

private:
    void directoryFetched(const QVariantMap &info);

    std::shared_ptr<Novel> m_novel;
    Book m_book;
    std::shared_ptr<QKDownloadNovelTask> m_task;
    platform::reactive::Disposable m_taskMessages;
};
