#pragma once
// The second page of a novel's phone comment screen: one card per review, pull to
// refresh, a further page as one of the last five cards shows, an empty state, and a bar
// that opens the review form. A card's like likes the review; a tap on a card opens the
// review's own page.

#include "comments/screens/NovelCmtLongListCollectionViewCell.h"
#include "platform/CollectionView.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <memory>

class CommentBottomBar;
class CommentEmptyStateView;
class NovelCmtViewModel;
class QKCollectionView;

class NovelCmtLongListViewController : public platform::ViewController,
                                       private platform::CollectionViewDataSource,
                                       private platform::CollectionViewDelegateFlowLayout,
                                       private NovelCmtLongListCollectionViewCellDelegate {
    Q_OBJECT
public:
    static NovelCmtLongListViewController *instanceWithViewModel(std::shared_ptr<NovelCmtViewModel> viewModel);
    ~NovelCmtLongListViewController() override;

    NovelCmtViewModel *novelCmtViewModel() const { return m_viewModel.get(); }
    QKCollectionView *cmtCollectionView() const;
    CommentBottomBar *bottomContainerView() const { return m_bottomContainerView; }
    CommentEmptyStateView *emptyStateView() const { return m_emptyState; }

    void openForm();
    // Plays the add-one on every visible card of the review.
    void displayPlus(qint64 commentId);
    void novelCmtLongListCollectionViewCell(NovelCmtLongListCollectionViewCell *cell, qint64 tapType) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    explicit NovelCmtLongListViewController(std::shared_ptr<NovelCmtViewModel> viewModel);
    void reload();

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;

    std::shared_ptr<NovelCmtViewModel> m_viewModel;
    // Gone before this screen when its view goes first.
    QPointer<QKCollectionView> m_cmtCollectionView;
    CommentBottomBar *m_bottomContainerView = nullptr;
    CommentEmptyStateView *m_emptyState = nullptr;
    std::unique_ptr<NovelCmtLongListCollectionViewCell> m_cmtCell;
};
