#pragma once
// What the two ranking pages of the tablet store front (the rankings and the Japanese
// light novels) are made of: a 250-point menu of rankings on the left; on the right a
// tab bar of the chosen ranking's tabs over its novels as cards (one to a line upright,
// two in landscape), with pull-to-refresh. Each ranking remembers its own tab.
//
// Every rebuild of the tab bar tells its selected tab again, and each telling loads the
// chosen list, from its kept copy when there is one, and scrolls it to the top: a ranking
// chosen (the one shown too), a tab tapped, the page's showing, a size change, and each
// layout pass of the bar itself. Only a list without a copy is asked of the service.

#include "library/tablet/LibMenuListPage.h"
#include "library/tablet/LibTopsContentViewModel.h"
#include "platform/TableView.h"

#include <memory>

class LibRankingsContentView : public LibMenuListPage,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kMenuRowHeight = 80;

    ~LibRankingsContentView() override;

    LibTopsContentViewModel *viewModel() const { return m_viewModel.get(); }
    platform::TableView *tableView() const { return m_tableView; }
    QList<LibTopsContentViewModel::Row> rows() const { return m_rows; }
    int selectRow() const { return m_selectRow; }

    QString getListType() const;
    QString getRType() const;
    void chooseRow(int row);

    void relaodDataWhenChangeToVisible() override;
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    // `nType`: "origin" or "jp"; `cellIdentifier` and `menuCellIdentifier`: the reuse
    // identifiers of the list card and of the menu row.
    LibRankingsContentView(QList<LibTopsContentViewModel::Row> rows, QString nType, const QString &cellIdentifier,
                           QString menuCellIdentifier, QWidget *parent);

private:
    const LibTopsContentViewModel::Row &chosenRow() const { return m_rows.at(m_selectRow); }
    bool showsTabBar() const override { return !chosenRow().hidesTabs; }
    QVariantList novels() const override;
    void refreshNovels() override;

    QList<LibTopsContentViewModel::Row> m_rows;
    QString m_nType;
    QString m_menuCellIdentifier;
    QList<int> m_selectTypeArray;
    int m_selectRow = 0;
    std::unique_ptr<LibTopsContentViewModel> m_viewModel;
    platform::TableView *m_tableView;
};

// Page 2 ("榜单"): the seven rankings of original novels.
class LibTopsContentView : public LibRankingsContentView {
    Q_OBJECT
public:
    explicit LibTopsContentView(QWidget *parent = nullptr);
};

// Page 3 ("日轻"): the three rankings of Japanese light novels.
class LibJapNovelContentView : public LibRankingsContentView {
    Q_OBJECT
public:
    explicit LibJapNovelContentView(QWidget *parent = nullptr);
};
