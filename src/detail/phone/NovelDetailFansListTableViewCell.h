#pragma once
// The fans section of the detail page: the first ten fans in two pages of five, side
// by side in a horizontally paged strip with page dots; an empty list invites the
// reader to become the first fan.

#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QVariantList>
#include <QVariantMap>

#include <functional>

class PageDotsView;
namespace platform {
class Label;
class ScrollView;
} // namespace platform

class NovelDetailFansListTableViewCell : public platform::TableViewCell,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPerPage = 5;
    static inline const QString fansCellId = QStringLiteral("fans_cell");

    explicit NovelDetailFansListTableViewCell(QWidget *parent = nullptr);
    ~NovelDetailFansListTableViewCell() override;

    // A null list counts as empty.
    void configData(const QVariantList &fans);
    void reloadFans();
    // The bottom of the page dots.
    qreal getHeight();
    void setOpenFansHomePage(std::function<void(const QVariantMap &fan)> block) { m_openFansHomePage = std::move(block); }

    QVariantList fansList() const { return m_fansList; }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::TableView *tableView1() const { return m_tableView1; }
    platform::TableView *tableView2() const { return m_tableView2; }
    PageDotsView *pageControl() const { return m_pageControl; }
    platform::Label *emptyTitleLabel() const { return m_emptyTitle; }
    // Turns the strip to a page (0 or 1) as a finished swipe would.
    void showPage(int page);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    platform::TableView *createTableView(const QRectF &frame, int tag);
    qreal pageWidth() const;
    void settlePage();

    QVariantList m_fansList;
    platform::ScrollView *m_scrollView;
    platform::TableView *m_tableView1;
    platform::TableView *m_tableView2;
    PageDotsView *m_pageControl;
    platform::Label *m_emptyTitle;
    platform::Label *m_emptyDescription;
    std::function<void(const QVariantMap &)> m_openFansHomePage;
};
