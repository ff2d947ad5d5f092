/*
 * Pairs a cell that knows only its novel's id and its switch with the page that owns the records
 * and talks to the service. The cell reports a flip through a callback that the page sets each
 * time it fills a row. The page is data source and delegate of its table and also the delegate of
 * both its clients, so rows, flips and answers all meet in it.
 */
#pragma once
// "订阅管理": the novels whose chapters the user has ordered, ten a page, each with a
// switch "自动订阅" that turns the automatic subscription of its chapters on or off.
// A change counts only when the service answers with httpCode 200..204: the row's
// record then takes the new state; any other answer turns the switch back and says so.

#include "data/api/HttpClientProtocol.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"
#include "wallet/WalletPagedList.h"

#include <QVariantList>

#include <functional>
#include <memory>

class OrderedNovelsGetClient;
class OrderedNovelsPutClient;
class QKTableView;
struct WalletBar;
namespace platform {
class Label;
class Switch;
class View;
} // namespace platform

class AutoBuyTableCell : public platform::TableViewCell {
    Q_OBJECT
public:
    // The page registers and dequeues the cell under this same identifier.
    static inline const QString reuseIdentifier = QStringLiteral("VIP_BOOK_CELL_REUSE_ID");
    explicit AutoBuyTableCell(const QString &identifier = reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *novelNameLabel() const { return m_novelNameLabel; }
    platform::Switch *autoBuySwitch() const { return m_autoBuySwitch; }
    platform::Label *tipsLabel() const { return m_tipsLabel; }
    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    // Called with the switch's new state and the cell's novel id; may be empty, in which case a
    // flip is ignored.
    std::function<void(bool on, qint64 novelId)> changeAutoOrder;

    void onSwitch();
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_novelNameLabel;
    platform::Switch *m_autoBuySwitch;
    platform::Label *m_tipsLabel;
    // Has to be set for each row shown, since prepareForReuse leaves the last novel's id in place.
    qint64 m_novelId = 0;
};

class AutoBuyManageViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public HttpClientDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    static AutoBuyManageViewController *instance();
    explicit AutoBuyManageViewController(QObject *parent = nullptr);
    // Defined in the .cpp, where the bar and client types are complete, as unique_ptr needs to
    // delete them.
    ~AutoBuyManageViewController() override;

    void exitVC();
    // Starts again from page 0 with an empty list, even while a load is running.
    void reload();
    // Only asks for the change; the record follows when an accepted answer arrives.
    void doChage(bool on, qint64 novelId);

    const QVariantList &vipList() const { return m_list.records; }
    QKTableView *myTableView() const { return m_myTableView; }
    // Null until the view has loaded, as the label belongs to the bar.
    platform::Label *titleLabel() const;
    bool hasMorePager() const { return m_list.hasMorePager; }
    qint64 currentPageNo() const { return m_list.currentPageNo; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void loadPage(qint64 page);
    void answerList(const HttpClientResponse &response);
    void answerChange(const HttpClientResponse &response);

    std::unique_ptr<WalletBar> m_bar;
    QKTableView *m_myTableView = nullptr;
    std::unique_ptr<OrderedNovelsGetClient> m_orderedNovelsGetClient;
    // Null until the first switch is flipped.
    std::unique_ptr<OrderedNovelsPutClient> m_orderedNovelsPutClient;
    // Holds the records, the current page, whether more pages follow and whether a load is
    // running; the getters above read from it.
    WalletPagedList m_list;
};
