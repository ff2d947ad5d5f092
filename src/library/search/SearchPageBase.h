#pragma once
// The screen both search pages stand on: the bar with the search box (a search button,
// the field) and "取消", the keyword list under it with its clear-history footer, and
// the result grid under the list, shown in the results state. The phone and the tablet
// page each fill the grid (cells, sections, taps); everything else is this and the view
// model.

#include "library/search/SearchViewModel.h"
#include "platform/CollectionView.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <memory>

namespace platform {
class Button;
class TextField;
class View;
} // namespace platform

class SearchPageBase : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public platform::CollectionViewDataSource,
                       public platform::CollectionViewDelegateFlowLayout,
                       public SearchViewModel::Page {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 64;
    static constexpr qreal kKeywordRowHeight = 44;

    ~SearchPageBase() override;

    SearchViewModel *viewModel() const { return m_viewModel.get(); }
    quint64 searchStatus() const { return m_viewModel->searchStatus(); }
    platform::View *navView() const { return m_navView; }
    platform::Button *searchBtn() const { return m_searchBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }
    platform::TextField *searchTextField() const { return m_searchTextField; }
    platform::TableView *tableView() const { return m_tableView; }
    platform::CollectionView *collectionView() const { return m_collectionView; }
    platform::Button *clearHisBtn() const { return m_clearHisBtn; }

    void searchBtnPress();
    void cancelBtnPress();
    // Asks before clearing the history.
    void clearHistoryBtnPress();

    // SearchViewModel::Page
    void resetViewWhenSearchStatusChange(quint64 state) override;
    void showLoading() override;
    void hideLoading() override;
    void showTip(const QString &text, double seconds) override;
    void showFailure(const HttpClientResponse &response) override;
    void resignKeyboard() override;

    // The keyword list.
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    explicit SearchPageBase(SearchViewModel::Scope scope);

    // The result cells' kinds.
    virtual void registerResultCells(platform::CollectionView *grid) = 0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void layoutViews();

private:
    std::unique_ptr<SearchViewModel> m_viewModel;
    platform::View *m_navView = nullptr;
    platform::View *m_searchBGView = nullptr;
    platform::Button *m_searchBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
    platform::TextField *m_searchTextField = nullptr;
    platform::TableView *m_tableView = nullptr;
    platform::CollectionView *m_collectionView = nullptr;
    platform::View *m_tableViewFooterView = nullptr;
    platform::Button *m_clearHisBtn = nullptr;
    QSizeF m_laidOutSize;
};
