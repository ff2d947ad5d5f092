#pragma once
// The chapter list of the directory page over the comic reader: the chapters as the comic
// store holds them, in stored or reversed order, and the chapter of the account's last
// visit. A fresh list is asked of the service when none is stored and on each pull; every
// list that arrives (for any comic) reloads this comic's list from the store, in stored
// order. Main thread.

#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>

#include <memory>

class ComicsChaps;
class ComicsDetailModel;
namespace platform {
struct Notification;
}

class ComicDirectoryViewModel {
public:
    struct Reload {
        QString status; // "200" after a reload from the store, "201" after the order changed
    };

    explicit ComicDirectoryViewModel(std::shared_ptr<ComicsDetailModel> detailModel);
    ~ComicDirectoryViewModel();
    ComicDirectoryViewModel(const ComicDirectoryViewModel &) = delete;
    ComicDirectoryViewModel &operator=(const ComicDirectoryViewModel &) = delete;

    const std::shared_ptr<ComicsDetailModel> &detailModel() const { return m_detailModel; }
    qint64 comicId() const { return m_comicId; }
    QString comicName() const { return m_comicName; }
    const QVariantList &chapterArray() const { return m_chapterArray; }
    bool isAsc() const { return m_isAsc; }
    QString curPathName() const { return m_curPathName; }

    void loadData();
    void reloadData();
    void changeOrderByType(bool isAsc);
    // Stores the start of the chapter as the reading position unless it is the current one.
    void saveVisitAndRecord(const ComicsChaps &chapter);

    platform::reactive::Signal<Reload> reloadSignal() const { return m_reloadSignal.signal(); }
    platform::reactive::Signal<int> reladFromRemoteSignal() const { return m_reladFromRemoteSignal.signal(); }

private:
    void loadChapterNotification(const platform::Notification &notification);
    void readVisit();

    std::shared_ptr<ComicsDetailModel> m_detailModel;
    qint64 m_comicId = 0;
    QString m_comicName;
    QVariantList m_chapterArray;
    bool m_isAsc = false;
    QString m_curPathName;
    platform::reactive::Subject<Reload> m_reloadSignal{QStringLiteral("ComicDirectoryViewModel reload")};
    platform::reactive::Subject<int> m_reladFromRemoteSignal{QStringLiteral("ComicDirectoryViewModel remote")};
};
