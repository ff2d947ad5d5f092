#pragma once
// The page that picks chapters of one comic to keep offline: the directory's chapters
// with a selection (each chapter once, by its key, in the order picked), and the queue's
// count of this comic's waiting pictures, which follows the queue's progress. Picking a
// chapter whose picture list is not stored starts fetching it; "下载" queues the
// pictures of every picked chapter whose list is there. Main thread.

#include "comics/menus/ComicDirectoryViewModel.h"
#include "platform/Lifetime.h"
#include "platform/reactive/Disposable.h"

#include <QHash>
#include <QStringList>

class DownloadHistoryService;
class QKDownloadComicManager;

class ComicDownloadViewModel : public ComicDirectoryViewModel {
public:
    // What one "下载" did.
    struct Queued {
        bool selectionEmpty = true;
        int pictures = 0; // pictures that were not on the device nor waiting before
    };

    explicit ComicDownloadViewModel(std::shared_ptr<ComicsDetailModel> detailModel);
    ComicDownloadViewModel(std::shared_ptr<ComicsDetailModel> detailModel, QKDownloadComicManager &queue,
                           DownloadHistoryService &history);
    ~ComicDownloadViewModel();

    void addSelectComicsChaps(const ComicsChaps &chapter);
    // Every chapter of the list ends selected, each once.
    void addSelectAllComicsChaps();
    bool isInSelect(const QString &pathName) const { return m_selectChaps.contains(pathName); }
    const QStringList &selectedPathNames() const { return m_selectOrder; }
    Queued downloadSelectChaps();

    qint64 downloadCount() const { return m_downloadCount; }
    platform::reactive::Signal<qint64> downloadCountSignal() const { return m_downloadCountSignal.signal(); }
    // The badge's text: " n " when the page is built, afterwards empty for 0.
    static QString badgeText(qint64 count, bool firstShow);
    // The tip after "下载", whatever was queued (nothing for an empty selection).
    static QString queuedText();

private:
    void refreshDownloadCount();

    QKDownloadComicManager &m_queue;
    DownloadHistoryService &m_history;
    QHash<QString, std::shared_ptr<ComicsChaps>> m_selectChaps;
    QStringList m_selectOrder;
    qint64 m_downloadCount = 0;
    platform::reactive::Subject<qint64> m_downloadCountSignal{QStringLiteral("ComicDownloadViewModel reloadSignal")};
    platform::reactive::Disposable m_downloadDispose;
    platform::Lifetime m_lifetime;
};
