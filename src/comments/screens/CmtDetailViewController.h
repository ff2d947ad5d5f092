#pragma once
// The phone page of one novel comment: the comment (a short comment, or a review with its
// novel), then its replies page by page, and a bar that opens the reply form. A review is
// liked and its novel opened from its cell. The page shows what its model holds; the
// model's loads start in the factory, before the page exists.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/CollectionView.h"

#include <QPointer>

#include <memory>
#include <optional>

class CmtDetailLongContentCollectionViewCell;
class CmtDetailReplyCollectionViewCell;
class CmtDetailShortContentCollectionViewCell;
class CmtDetailViewModel;
class CommentBottomBar;
class NovelShortCmtFormViewController;
class QKCollectionView;

class CmtDetailViewController : public ZRBaseViewController,
                                private platform::CollectionViewDataSource,
                                private platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    // What closes the replies: a tip (none hides it) and the footer's height.
    struct RepliesFooter {
        std::optional<QString> tips;
        qreal height = 0;
        bool operator==(const RepliesFooter &) const = default;
    };
    static RepliesFooter repliesFooter(bool isLoadingAll, qsizetype replyCount);

    // Starts the comment, its novel and the first replies.
    static CmtDetailViewController *instanceWithViewModel(std::shared_ptr<CmtDetailViewModel> viewModel);
    ~CmtDetailViewController() override;

    CmtDetailViewModel *cmtViewModel() const { return m_viewModel.get(); }
    platform::Label *topTitleLabel() const { return navTitleLabel(); }
    QKCollectionView *mainCollectionView() const;
    CommentBottomBar *buttonActionView() const { return m_buttonActionView; }
    CmtDetailLongContentCollectionViewCell *cmtDetailLongContentCollectionViewCell() const;
    NovelShortCmtFormViewController *novelShortCmtFormViewController() const;

    // A null name opens a new reply without an "@name: " prefix.
    void doOpenShortCmtForm(const QString &userName, qint64 cmtId, bool withKeyboard);
    void doCloseShortCmtForm();
    void doOpenNovel();
    void openFormKeyboard() { doOpenShortCmtForm(QString(), 0, true); }
    void openFormIcon() { doOpenShortCmtForm(QString(), 0, false); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    explicit CmtDetailViewController(std::shared_ptr<CmtDetailViewModel> viewModel);
    void subscribe();
    void showFailure(const QVariantMap &result);
    platform::CollectionViewCell *fillCommentCell(platform::CollectionViewCell *cell);

    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;

    std::shared_ptr<CmtDetailViewModel> m_viewModel;
    // Gone before this screen when its view goes first.
    QPointer<QKCollectionView> m_mainCollectionView;
    CommentBottomBar *m_buttonActionView = nullptr;
    platform::View *m_formContainerView = nullptr;
    QPointer<CmtDetailLongContentCollectionViewCell> m_longCell;
    QPointer<NovelShortCmtFormViewController> m_form;
    // Cells that measure heights when the place has none on screen.
    std::unique_ptr<CmtDetailShortContentCollectionViewCell> m_measureShort;
    std::unique_ptr<CmtDetailLongContentCollectionViewCell> m_measureLong;
    std::unique_ptr<CmtDetailReplyCollectionViewCell> m_measureReply;
};
