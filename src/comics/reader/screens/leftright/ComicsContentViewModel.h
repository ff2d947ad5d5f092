#pragma once
// The content of the left-right mode: the comic's chapters in reading order (the stored
// list reversed), the chapter being read and the shared reading position, and the page
// model of any single picture: the stored picture of a chapter, the last picture of the
// chapter before, the first of the chapter after. A new page model whose chapter list
// of pictures is not stored asks for it.
//
// Crossing into a neighbour chapter follows the network gate: on Wi-Fi, on mobile data
// unless the reader declined it, and without a network only into a chapter whose list
// and picture are already on the device (canCrossInto).
//
// A chapter list that cannot be had for a comic with no stored chapters turns every page
// into a placeholder and sets failureMessage(), which retry() clears. Main thread only.

#include "comics/reader/screens/leftright/ComicSingleChapterVieModel.h"
#include "platform/reactive/Signal.h"

#include <QList>
#include <QString>

#include <memory>

class ComicsChaps;
class ComicsDetailModel;
class ComicsReadingRecord;
namespace platform {
struct Notification;
}

class ComicsContentViewModel {
public:
    struct Empty {};
    enum ContentType : qint64 { Failed = 0, Normal = 1 };

    ComicsContentViewModel(std::shared_ptr<ComicsDetailModel> model, std::shared_ptr<ComicsChaps> chapter);
    ~ComicsContentViewModel();
    ComicsContentViewModel(const ComicsContentViewModel &) = delete;
    ComicsContentViewModel &operator=(const ComicsContentViewModel &) = delete;

    const ComicsDetailModel &model() const { return *m_model; }
    std::shared_ptr<ComicsChaps> curChaps() const { return m_curChaps; }
    const QList<std::shared_ptr<ComicsChaps>> &chapterArray() const { return m_chapterArray; }
    std::shared_ptr<ComicsReadingRecord> readingRecord() const { return m_readingRecord; }
    qint64 contentType() const { return m_contentType; }
    bool isLoadDir() const { return m_loadDir; }
    QString failureMessage() const { return m_failureMessage; }

    // The chapter's page at the stored picture; the chapter becomes current and the
    // position moves there; the neighbour chapters start fetching their lists.
    std::unique_ptr<ComicSingleChapterVieModel> currentPageViewModelForChapter(const std::shared_ptr<ComicsChaps> &chapter);
    std::unique_ptr<ComicSingleChapterVieModel> preventPageViewModelForChapter(const ComicsChaps &chapter);
    std::unique_ptr<ComicSingleChapterVieModel> nextPageViewModelForChapter(const ComicsChaps &chapter);
    qint64 getChapterIndex(const QString &pathName) const;
    std::shared_ptr<ComicsChaps> getCurComicChaps();

    // Whether a turn may leave the chapter for `chapter`, whose picture at `index` the
    // new page would show.
    bool canCrossInto(const ComicsChaps &chapter, qint64 index) const;

    void pageToPos(qint64 picIndex, const QString &pathName, qint64 serialId);
    void saveVisitRecordToServer(const QString &pathName, qint64 serialId);
    void retry();
    void reloadContent();
    platform::reactive::Signal<Empty> reloadSignal() const { return m_reloadSignal.signal(); }

private:
    std::unique_ptr<ComicSingleChapterVieModel> pageModel(const ComicsChaps &chapter) const;
    std::unique_ptr<ComicSingleChapterVieModel> placeholder(const ComicsChaps *chapter) const;
    void prepareNeighbours();
    void loadStoredChapters();
    void chaptersArrived(const platform::Notification &notice);
    void picturesArrived(const platform::Notification &notice);

    std::shared_ptr<ComicsDetailModel> m_model;
    std::shared_ptr<ComicsChaps> m_curChaps;
    QList<std::shared_ptr<ComicsChaps>> m_chapterArray;
    std::shared_ptr<ComicsReadingRecord> m_readingRecord;
    qint64 m_contentType = Normal;
    bool m_loadDir = false;
    QString m_failureMessage;
    platform::reactive::Subject<Empty> m_reloadSignal{QStringLiteral("ComicsContentViewModel reloadSignal")};
};
