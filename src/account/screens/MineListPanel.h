#pragma once
// A list panel of the tablet Mine page: a white head with the panel's title over a
// table of 60-point rows with pull-to-refresh and no load-more. The rows
// belong to the signed-in account: the panel shows the account's kept copy first, and
// another account (or none) starts it over. A load from the service replaces the rows
// with page 0 or adds a later page, keeps them, ends the pull or the load-more and
// shows them; a failure tells the service's message or the error and falls back on the
// kept copy when nothing is shown.

#include "data/api/ApiSession.h"
#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "foundation/screens/ZRBaseView.h"
#include "platform/reactive/Signal.h"

#include <memory>

namespace platform {
class Label;
}

class MineListPanel : public ZRBaseView, public ZRBaseRefreshTableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 60;

    ~MineListPanel() override;

    // The kept copy, else page 0 from the service.
    virtual void relaodDataWhenChangeToVisible() = 0;
    // What a tap on the row does.
    virtual void selectRow(int row) = 0;

    ZRBaseRefreshTableView *tableView() const { return m_tableView; }
    platform::Label *headTitleLabel() const { return m_headTitleLabel; }
    QVariantList rows() const;

protected:
    // The table's rows: their number, heights and taps; a panel adds its cell.
    class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
    public:
        explicit Rows(MineListPanel *panel) : m_panel(panel) {}

        int numberOfRowsInSection(platform::TableView *table, int section) override;
        qreal heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override;
        qreal heightForHeaderInSection(platform::TableView *table, int section) override;
        qreal heightForFooterInSection(platform::TableView *table, int section) override;
        void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override;

    protected:
        QVariantList &rows() { return m_panel->m_tableView->paging().dataArray; }
        MineListPanel *panel() const { return m_panel; }

    private:
        MineListPanel *m_panel;
    };

    // `title`: the head's text, shown in the interface's language.
    MineListPanel(const QRectF &frame, const QString &title, QWidget *parent);

    // The table takes its rows from `rows`, which the panel keeps.
    void showRows(std::unique_ptr<Rows> rows);
    qint64 accountId() const { return m_accountId; }
    quint64 generation() const { return m_generation; }

    virtual QVariantList readCache() const = 0;
    virtual void writeCache() = 0;
    virtual void reloadTable();
    // A page of rows has been taken in.
    virtual void pageTaken() {}
    // Page `page` from `load`; the answer is dropped once the panel has gone or another load began.
    void followLoad(const ApiSession::Signal &load, quint64 page, bool showTip, LoadMoreCompletion completion, bool isUp);

    void layoutSubviews() override;

private:
    void accountChanged();
    void finishLoad(const LoadMoreCompletion &completion, bool isUp);

    std::unique_ptr<Rows> m_rows;
    ZRBaseRefreshTableView *m_tableView = nullptr;
    platform::View *m_headView = nullptr;
    platform::Label *m_headTitleLabel = nullptr;
    platform::reactive::Disposable m_loadDisposable;
    qint64 m_accountId = -1;
    quint64 m_generation = 0;
};
