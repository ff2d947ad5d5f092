#pragma once
// The search pages of the feed composer ("@" contacts, "#" topics): a search field in
// the bar over a list whose sections follow the picker model's status. The two pages
// differ only in their rows, their section headers and their reuse names.
//
// Nothing here searches, fills a row or writes into the composer's text: the page shows
// the lists the model holds, and a row tap only deselects it.

#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QSizeF>

#include <memory>

class KeyValueService;
class PublicDynamicSearchBuddyViewModel;
class PublicDynamicViewModel;
namespace platform {
class Button;
class TextField;
class View;
} // namespace platform

class PublicDynamicSearchPage : public platform::ViewController,
                                protected platform::TableViewDataSource,
                                protected platform::TableViewDelegate {
    Q_OBJECT
public:
    ~PublicDynamicSearchPage() override;

    platform::View *navView() const { return m_navView; }
    platform::Button *searchBtn() const { return m_searchBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }
    platform::TextField *searchTextField() const { return m_searchTextField; }
    platform::TableView *tableView() const { return m_tableView; }
    PublicDynamicSearchBuddyViewModel *searchBuddyViewModel() const { return m_searchBuddyViewModel.get(); }
    PublicDynamicViewModel *publicDynamicViewModel() const { return m_publicDynamicViewModel; }

    // The field's own events, as the keyboard and its buttons send them.
    void searchBtnPress();
    // Whether the return key is taken.
    bool textFieldShouldReturn();
    void textFieldDidChange();
    bool textFieldShouldClear();
    void cancelBtnPress();
    // A rotation or a new window size.
    void reLayoutAllViews(const QSizeF &size);

protected:
    // `composer` is kept, not owned; `store` holds the recent contacts (the
    // application's own when none).
    PublicDynamicSearchPage(PublicDynamicViewModel *composer, KeyValueService *store, QObject *parent);

    virtual void registerRows(platform::TableView *tableView) = 0;
    virtual platform::TableViewCell *rowCell(platform::TableView *tableView, const platform::IndexPath &indexPath) = 0;
    virtual QString footerIdentifier() const = 0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

private:
    void initSearchViews();
    void initSingal();
    void showEmptyKeyMessage();
    bool footerShowsLine(int section) const;

    platform::View *m_navView = nullptr;
    platform::View *m_searchBGView = nullptr;
    platform::Button *m_searchBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
    platform::TextField *m_searchTextField = nullptr;
    platform::TableView *m_tableView = nullptr;
    std::unique_ptr<PublicDynamicSearchBuddyViewModel> m_searchBuddyViewModel;
    PublicDynamicViewModel *m_publicDynamicViewModel;
    QSizeF m_laidOutSize;
};
