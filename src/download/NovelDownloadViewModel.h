#pragma once
// The logic of the page on which the user chooses chapters of one online novel to
// download: the stored volumes and chapters, the selection of single chapters, whole
// volumes or everything (each chapter and volume held once), the price of the chosen
// VIP chapters, their purchase with the balance, and the hand-over of the chosen
// chapters to the novel's download task, whose progress a 3 s poll on MainClock follows.
//
// The chapters handed over after a purchase are those selected when the purchase was
// sent, whatever reloads happened while it was under way. A purchase counts only when
// it arrived over the network and its envelope reports success (httpCode 200..204).
//
// The tablet page downloads the texts itself (NovelDownloadHDViewModel); both pages
// draw what this model holds and hear from it through Listener. Main thread only.

#include "data/api/HttpClientProtocol.h"
#include "download/NovelCategoryListViewModel.h"
#include "platform/ClockTimer.h"

#include <QObject>

#include <functional>
#include <memory>

class NovelOrderVIPPostClient;
class QKDownloadNovelTask;

class NovelDownloadViewModel : public MediaCategoryLists<NovelCategoryTraits>, public HttpClientDelegate {
public:
    enum class Tip { Fast, Normal, Slow };
    static constexpr std::chrono::seconds kPollInterval{3};
    // The select-all control's glyphs: nothing selected by it, everything selected.
    static constexpr char16_t kSelectAllGlyph = 0xE936;
    static constexpr char16_t kUnselectAllGlyph = 0xF1DB;

    // What the page does for the model; every call comes on the main thread.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void downloadModelShowTip(Tip tip, const QString &text) = 0;
        // An empty text shows the spinner alone.
        virtual void downloadModelShowHud(const QString &text) = 0;
        virtual void downloadModelHideHud() = 0;
        // The lists, the selection or the VIP look changed.
        virtual void downloadModelReload() = 0;
        // Only the price (and the select-all control) changed.
        virtual void downloadModelPriceChanged() = 0;
        virtual void downloadModelFinishRefresh() = 0;
    };

    explicit NovelDownloadViewModel(std::shared_ptr<Book> book);
    ~NovelDownloadViewModel() override;

    const std::shared_ptr<Book> &book() const { return m_book; }
    void setListener(Listener *listener) { m_listener = listener; }

    // The stored directory, then the service's.
    void start();
    void reloadCategoryData();
    void reloadDirOnline();

    bool isLoadingOnline() const { return m_isLoadingOnline; }
    bool isVip() const { return m_isVip; }
    qint64 totolePrice() const { return m_totolePrice; }
    bool allSelected() const { return m_allSelected; }
    bool isBuying() const { return m_buying; }
    QString priceText() const;
    QString actionTitle() const;
    QString selectAllTitle() const;
    QChar selectAllGlyph() const { return QChar(m_allSelected ? kUnselectAllGlyph : kSelectAllGlyph); }

    // A chapter's tap also ticks its volume once all of the volume's rows show ticked, and
    // clears the volume's tick when one of them no longer does.
    void tapChapter(const Article &chapter);
    void tapVolume(const ::Chapter &volume);
    virtual void tapSelectAll();
    virtual void tapAction();

    // The selected VIP chapters still to be paid for, in selection order.
    QList<Article> chaptersToBuy() const;
    // The balance of the signed-in account, 0 without a stored balance record.
    static qint64 balance();

    bool isPolling() const { return m_poll.isActive(); }
    const std::shared_ptr<QKDownloadNovelTask> &task() const { return m_task; }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    enum class PurchaseStart { Sent, Dropped };
    // Sends the purchase when signed in with a balance that covers the price; otherwise
    // tells why, drops the chapters to buy from the selection and reloads.
    PurchaseStart buyOrDropVip(const std::function<void(const QString &)> &tellDropped);
    void sendPurchase(const QList<Article> &chapters);
    virtual void beginDownloadTask();
    // The purchase has just been sent.
    virtual void purchaseSent();
    virtual void purchaseAnswered(bool bought, const QString &message, const QList<Article> &captured);
    void countPrice();
    void addToPocketIfNedd();
    void recordInHistory();
    Listener *listener() const { return m_listener; }
    void tip(Tip tip, const QString &text);

private:
    void fetchOnlineDir(const QVariantMap &userInfo);
    void handOver(const QList<Article> &chapters);
    void volumeFollowsChapters(qint64 volumeId);
    void startLoopCheck();

    std::shared_ptr<Book> m_book;
    Listener *m_listener = nullptr;
    bool m_isLoadingOnline = false;
    bool m_isVip = false;
    bool m_allSelected = false;
    bool m_buying = false;
    qint64 m_totolePrice = 0;
    std::unique_ptr<NovelOrderVIPPostClient> m_novelOrderVIPPostClient;
    QList<Article> m_purchasedSelection;
    std::shared_ptr<QKDownloadNovelTask> m_task;
    platform::ClockTimer m_poll;
    QObject m_observer;
};
