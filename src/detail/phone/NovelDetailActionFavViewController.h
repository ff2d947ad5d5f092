#pragma once
// The phone favourite chooser: the reader's online pockets, and a tap on one puts the
// novel into it. The pockets live in the page's view model: the first opening on a page
// loads them behind the HUD; later openings show them at once. A load that fails or
// finds no pocket ends the HUD and says so in the list's place; cancel stays usable.
// While an add is on its way the rows take no taps.

#include "detail/phone/NovelDetailActionDialog.h"
#include "platform/TableView.h"

#include "BookShelf/ShelfRecords.h"

class NovelDetailActionFavViewController : public NovelDetailActionDialog,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 40;
    static constexpr int kVisibleRows = 5;

    static NovelDetailActionFavViewController *instanceWithViewModel(std::shared_ptr<NovelDetailViewModel> viewModel);

    platform::TableView *pocketTable() const { return m_pocketTable; }
    // What the list's place says when no pocket can be shown; hidden otherwise.
    platform::Label *emptyLabel() const { return m_emptyLabel; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    explicit NovelDetailActionFavViewController(std::shared_ptr<NovelDetailViewModel> viewModel, QObject *parent = nullptr);
    void viewDidLoad() override;
    qreal layoutContent(qreal width, qreal top) override;

private:
    void showPockets(const QList<Pocket> &pockets);
    void pocketsLoaded(const QVariantMap &result);
    void showResult(const QVariantMap &result);
    void showEmpty(const QString &text);

    QList<Pocket> m_pockets;
    platform::TableView *m_pocketTable = nullptr;
    platform::Label *m_emptyLabel = nullptr;
    bool m_loading = false;
    bool m_adding = false;
};
