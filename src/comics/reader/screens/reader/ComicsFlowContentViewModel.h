#pragma once
// The content behind the vertical flow: the comic's chapters in reading order and, per
// chapter, its picture addresses, for a window of chapters around the current one. The
// window grows by three chapters forward or five back when the reader comes within one
// chapter of its edge, and is seeded afresh around a chapter that lies further away (a
// jump from the directory, a return from the left-right mode). It stores the reading
// position of the flow and reports visits to the service.
//
// Lists come from the comic store, or are fetched through ComicsContentService, whose
// notices this model follows; a list is fetched only while the network gate of the
// picture cache lets pictures be fetched, so a chapter already on the device reads with
// the network off. A chapter list that cannot be had for a comic with no stored
// chapters, or a picture list of the current chapter that fails, becomes
// failureMessage(), which retry() clears.
//
// Main thread only: the window, the lists and the reload signal change there.

#include "platform/IndexPath.h"
#include "platform/reactive/Signal.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ComicsChaps;
class ComicsDetailModel;
class ComicsReadingRecord;
namespace platform {
struct Notification;
}

class ComicsFlowContentViewModel {
public:
    struct Empty {};

    ComicsFlowContentViewModel(std::shared_ptr<ComicsDetailModel> model, std::shared_ptr<ComicsChaps> chapter);
    ~ComicsFlowContentViewModel();
    ComicsFlowContentViewModel(const ComicsFlowContentViewModel &) = delete;
    ComicsFlowContentViewModel &operator=(const ComicsFlowContentViewModel &) = delete;

    const ComicsDetailModel &model() const { return *m_model; }
    std::shared_ptr<ComicsChaps> curChaps() const { return m_curChaps; }
    const QList<std::shared_ptr<ComicsChaps>> &chapterArray() const { return m_chapterArray; }
    std::shared_ptr<ComicsChaps> getComicChaps(qint64 index) const;
    std::optional<QStringList> getPicturesByPathName(const QString &pathName) const;
    // The number of pictures known for the chapter at `index`, 0 while none.
    int pictureCount(qint64 index) const;
    qint64 getChapterIndex(const QString &pathName) const;

    qint64 curSection() const { return m_curSection; }
    qint64 formostSection() const { return m_formostSection; }
    qint64 lastSection() const { return m_lastSection; }
    void setCurSection(qint64 section);
    // Every chapter before the current one inside the window has its list, or has
    // settled without one.
    bool checkPreChapterLoaded() const;

    std::shared_ptr<ComicsReadingRecord> readingRecord() const { return m_readingRecord; }
    platform::IndexPath getRecordIndexPath();
    void pageToPos(qint64 picIndex, const QString &pathName, qint64 serialId);
    void saveVisitRecordToServer(const QString &pathName, qint64 serialId);

    // Null while nothing failed.
    QString failureMessage() const { return m_failureMessage; }
    void retry();

    void reloadContent();
    platform::reactive::Signal<Empty> reloadSignal() const { return m_reloadSignal.signal(); }

private:
    void orderChapters();
    void loadPicturesByPathName(const QString &pathName);
    void fetchFirstPicture(const QString &pathName);
    bool windowSettled() const;
    bool isSettled(const QString &pathName) const;
    void chaptersArrived(const platform::Notification &notice);
    void picturesArrived(const platform::Notification &notice);
    bool checkNeedReloadContent(qint64 index) const;

    std::shared_ptr<ComicsDetailModel> m_model;
    std::shared_ptr<ComicsChaps> m_curChaps;
    QList<std::shared_ptr<ComicsChaps>> m_chapterArray;
    QHash<QString, QStringList> m_chapterPicsDict;
    QSet<QString> m_pendingLists; // asked of the service, no answer yet
    QSet<QString> m_missingLists; // failed, or not asked for lack of a network
    qint64 m_curSection = 0;
    qint64 m_formostSection = 0;
    qint64 m_lastSection = 0;
    std::shared_ptr<ComicsReadingRecord> m_readingRecord;
    QString m_failureMessage;
    bool m_chapterListFailed = false;
    platform::reactive::Subject<Empty> m_reloadSignal{QStringLiteral("ComicsFlowContentViewModel reloadSignal")};
};
