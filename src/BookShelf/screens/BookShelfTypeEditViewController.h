#pragma once
// The pocket page ("分类管理"): the pockets of the local shelf copy with the pocket count
// against 6 and the favourites count against 360; the user's own novel pockets can be
// renamed and deleted in place, and a new pocket added while fewer than six exist. At
// most one row is typed in at a time; "保存" sends the typed name. The page writes
// nothing locally: the favourites page reloads the shelf after a write and the pocket
// list is read again, which redraws the page.

#include "BookShelf/ShelfRecords.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class BookShelfPocketTypeViewModel;
class BookTypeViewCell;
namespace platform {
class AttributedString;
}

class BookShelfTypeEditViewController : public ZRBaseViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 8;
    static constexpr qreal kRowHeight = 50;

    static BookShelfTypeEditViewController *
    instanceWithViewModel(const std::shared_ptr<BookShelfPocketTypeViewModel> &viewModel);
    ~BookShelfTypeEditViewController() override;

    platform::TableView *tableView() const { return m_tableView; }
    platform::Label *headTypeCountLabel() const { return m_headTypeCountLabel; }
    BookTypeViewCell *cellAt(int row) const;

    void setHeadLabelText();
    // The text in the grey of the page with `start`..`start + length` in orange.
    static platform::AttributedString buidAttributedString(const QString &text, int start, int length, qreal fontSize);
    void doTypeFinish();
    void navBarRightBtnOnClicked(platform::Button *sender) override;

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    explicit BookShelfTypeEditViewController(std::weak_ptr<BookShelfPocketTypeViewModel> viewModel);
    QList<Pocket> pockets() const;
    void cellAction(BookTypeViewCell *cell, int action, const std::optional<Pocket> &pocket);
    void keyboardWillShow();
    void keyboardWillHide();

    std::weak_ptr<BookShelfPocketTypeViewModel> m_bookShelfPocketTypeViewModel;
    platform::View *m_headView = nullptr;
    platform::Label *m_headTypeCountLabel = nullptr;
    platform::Label *m_headCollectionCountLabel = nullptr;
    platform::TableView *m_tableView = nullptr;
    QPointer<BookTypeViewCell> m_editorBookTypeCell;
    bool m_canReloadUI = false;
    QList<platform::reactive::Disposable> m_subscriptions;
};
