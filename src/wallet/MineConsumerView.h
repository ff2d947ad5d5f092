#pragma once
// The tablet Mine page's records panel "充值/消费记录": a segment "充值" / "消费" over one
// table, 20 records a page. Each segment keeps its whole loaded list in the common
// cache under a key of the signed-in account, so the panel opens without waiting for
// the network and one account never sees another's records. The next page is asked
// for when the last row comes into view; a page's counter moves only when it arrived.

#include "foundation/bars/ZRSegmentView.h"
#include "foundation/screens/ZRBaseView.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"

#include <QVariantList>

class ApiResponse;
class QKTableView;

class MineConsumerView : public ZRBaseView,
                         public ZRSegmentViewDelegate,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    enum Segment { Recharge = 0, Spent = 1 };

    explicit MineConsumerView(const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);
    ~MineConsumerView() override;

    // The cache key of a segment's list for the signed-in account.
    static QString cacheKey(int segment);

    void relaodDataWhenChangeToVisible();
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void pullToRefresh();

    int segType() const { return m_segType; }
    const QVariantList &list(int segment) const { return segment == Recharge ? m_dataArray : m_spentArray; }
    qint64 curPage(int segment) const { return segment == Recharge ? m_buyRecordCurPage : m_spentRecordCurPage; }
    QKTableView *tableView() const { return m_tableView; }
    ZRSegmentView *seqmentView() const { return m_seqmentView; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;

protected:
    void layoutSubviews() override;

private:
    void load(int segment, qint64 page, bool tips);
    void answered(int segment, qint64 page, bool tips, const ApiResponse *response, bool failed);
    QVariantList &array(int segment) { return segment == Recharge ? m_dataArray : m_spentArray; }
    qint64 &counter(int segment) { return segment == Recharge ? m_buyRecordCurPage : m_spentRecordCurPage; }

    int m_segType = Recharge;
    QVariantList m_dataArray;
    QVariantList m_spentArray;
    qint64 m_buyRecordCurPage = 0;
    qint64 m_spentRecordCurPage = 0;
    bool m_loading[2] = {false, false};
    platform::View *m_headView = nullptr;
    ZRSegmentView *m_seqmentView = nullptr;
    QKTableView *m_tableView = nullptr;
    platform::reactive::Disposable m_requests[2];
};
