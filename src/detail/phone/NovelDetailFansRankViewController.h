#pragma once
// The fans ranking of one novel: up to 100 fans in pages of 20, the next page asked for
// when a row within half a page of the end is about to show, pull-to-refresh from the
// first page.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class NovelDetailFansRankViewModel;
class QKTableView;

class NovelDetailFansRankViewController : public ZRBaseViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("粉丝排行列表页");

    explicit NovelDetailFansRankViewController(qint64 novelId, QObject *parent = nullptr);
    ~NovelDetailFansRankViewController() override;

    qint64 novelId() const { return m_novelId; }
    QKTableView *tableView() const;
    NovelDetailFansRankViewModel *viewModel() const { return m_viewModel.get(); }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    qint64 m_novelId = 0;
    std::shared_ptr<NovelDetailFansRankViewModel> m_viewModel;
    QPointer<QKTableView> m_tableView;
    platform::reactive::Disposable m_reload;
    platform::reactive::Disposable m_fromRemote;
};
