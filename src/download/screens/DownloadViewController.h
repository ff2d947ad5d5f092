#pragma once
// "选择章节": the phone page on which the user picks chapters of one online novel to
// download (single chapters, a volume by its header, everything by the bar's left
// half), sees the price of the chosen VIP chapters and starts the download with the
// bar's right half. The logic is NovelDownloadViewModel's; the page draws it. The
// tablet page (DownloadHDViewController) is the same page with a run of its own.

#include "download/NovelDownloadViewModel.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableView.h"
#include "reader/menus/ChapterTableViewCell.h"

#include <QVariantMap>

#include <memory>

class Book;
class QKTableView;
namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class DownloadViewController : public ZRBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public VolumeHeaderViewDelegate,
                               public NovelDownloadViewModel::Listener {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 49;
    static constexpr qreal kRowHeight = 40;

    // The opener's arguments: "book" (a std::shared_ptr<Book> of an online novel).
    static DownloadViewController *instanceWithArguments(const QVariantMap &arguments);
    explicit DownloadViewController(std::shared_ptr<Book> book);
    ~DownloadViewController() override;

    NovelDownloadViewModel &viewModel() const { return *m_viewModel; }
    QKTableView *tableView() const { return m_tableView; }
    platform::View *menuView() const { return m_menuView; }
    platform::Button *selectAllButton() const { return m_selectAllButton; }
    platform::Button *actionButton() const { return m_actionButton; }
    platform::Label *seleteLabel() const { return m_seleteLabel; }
    platform::Label *priceLabel() const { return m_priceLabel; }
    platform::Label *buyLabel() const { return m_buyLabel; }

    // The bar's two halves.
    virtual void tapSelectAll();
    virtual void tapAction();
    virtual void exitVC();

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    platform::View *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void tapVolumeHeaderView(VolumeHeaderView *header) override;

    void downloadModelShowTip(NovelDownloadViewModel::Tip tip, const QString &text) override;
    void downloadModelShowHud(const QString &text) override;
    void downloadModelHideHud() override;
    void downloadModelReload() override;
    void downloadModelPriceChanged() override;
    void downloadModelFinishRefresh() override;

protected:
    DownloadViewController(std::unique_ptr<NovelDownloadViewModel> model);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // Where the page's tips go.
    virtual QWidget *tipHost();
    void updateBar();

private:
    void showTipNow(NovelDownloadViewModel::Tip tip, const QString &text);

    std::unique_ptr<NovelDownloadViewModel> m_viewModel;
    // When the tip shown last has had its time (MainClock nanoseconds).
    qint64 m_tipShownUntil = 0;
    QKTableView *m_tableView = nullptr;
    platform::View *m_menuView = nullptr;
    platform::Button *m_selectAllButton = nullptr;
    platform::Button *m_actionButton = nullptr;
    platform::Label *m_seleteLabel = nullptr;
    platform::Label *m_seleteIconLabel = nullptr;
    platform::Label *m_priceLabel = nullptr;
    platform::Label *m_buyLabel = nullptr;
};
