#pragma once
// The tablet store front's reading-history panel ("阅读记录"), laid over its screen: the
// reading history in a panel on the right of a dimmed view. A tap reads the novel from
// the screen that opened the panel, a swiped row is deleted after asking, "清除记录"
// clears the whole history after asking, and the close button tells the opener, which
// removes the panel. Rows are read when the panel loads; they change only by its own
// deletions.

#include "platform/TableRowDeletion.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

class Novel;
namespace platform {
class Button;
class Label;
} // namespace platform

class ReadRecordHistoryViewController : public platform::ViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public platform::TableRowDeletionDelegate {
    Q_OBJECT
public:
    static constexpr qreal kPanelWidth = 400;
    static constexpr qreal kRowHeight = 83;
    static constexpr int kCloseTag = 1;

    explicit ReadRecordHistoryViewController(QObject *parent = nullptr);

    // The screen the reader is opened from; the parent screen when none is set.
    void setFromVC(platform::ViewController *from) { m_fromVC = from; }
    // Told the close button's tag; the opener removes the panel.
    void setCloseHandler(std::function<void(int tag)> handler) { m_closeHandler = std::move(handler); }

    const QList<std::shared_ptr<Novel>> &novelList() const { return m_novelList; }
    platform::TableView *tableView() const { return m_tableView; }
    platform::Button *headViewColseBtn() const { return m_headViewColseBtn; }
    platform::Button *clearRecordBtn() const { return m_clearRecordBtn; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::View *showContentView() const { return m_showContentView; }
    platform::TableRowDeletion *rowDeletion() const { return m_rowDeletion; }

    void getDataListFromServer();
    void doDeleteRecord(int row);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void commitDeleteRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void askToDelete(const QString &message, int tag);
    // Draws the rows again and puts away a row's delete button at once.
    void reloadRows();

    QPointer<platform::ViewController> m_fromVC;
    std::function<void(int tag)> m_closeHandler;
    QList<std::shared_ptr<Novel>> m_novelList;
    platform::View *m_showContentView = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_headViewColseBtn = nullptr;
    platform::Button *m_clearRecordBtn = nullptr;
    platform::TableView *m_tableView = nullptr;
    platform::TableRowDeletion *m_rowDeletion = nullptr;
};
