#pragma once
// One comic comment (ComicShortCommentDetailViewController) or album comment
// (MediaShortCommentDetailViewController) with its replies below, page by page, pull to
// refresh, and a comment bar that opens the reply form (the login page when nobody is
// signed in). A tap on a reply opens the form addressed to its writer ("@name: "); every
// reply goes to the comment itself. A successful reply shows "发表成功" and reloads the
// replies from the first page. Replies page on while pages come back full, whatever
// reply count the comment was opened with.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class BookLibCommentDetail;
class CommentDetailModel;
class MediaCommentFormViewModel;
class MediaShortCommentInputFormBase;
class QKCollectionView;
namespace platform {
class Label;
class View;
} // namespace platform

class MediaShortCommentDetailPage : public ZRBaseViewController,
                                    public platform::CollectionViewDataSource,
                                    public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 50;

    ~MediaShortCommentDetailPage() override;

    CommentDetailModel *cmtDetailViewModel() const { return m_cmtDetailViewModel.get(); }
    MediaCommentFormViewModel *cmtInputFormViewModel() const { return m_cmtInputFormViewModel.get(); }
    MediaShortCommentInputFormBase *mediaShortCommentInputFormVC() const;
    QKCollectionView *collectionView() const;
    platform::Label *postCmtLabel() const;
    const BookLibCommentDetail &shortCmtDetail() const { return *m_shortCmtDetail; }

    void openFormIcon() { doOpenShortCmtForm(QString(), 0, false); }
    void openFormKeyboard() { doOpenShortCmtForm(QString(), 0, true); }
    void onReturnBtnTap();
    // `name`: the writer a reply is addressed to, or a null text.
    void doOpenShortCmtForm(const QString &name, qint64 cmtId, bool withKeyboard);
    void doCloseShortCmtForm();

    // The replies section's footer: its tip (none for a full page) and height.
    static std::optional<QString> footerTips(qint64 replies);
    static qreal footerHeight(qint64 replies);

    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    MediaShortCommentDetailPage(std::shared_ptr<CommentDetailModel> model,
                                std::shared_ptr<MediaCommentFormViewModel> formModel, const QVariantMap &comment);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    virtual MediaShortCommentInputFormBase *makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const = 0;

private:
    void bind();

    std::shared_ptr<CommentDetailModel> m_cmtDetailViewModel;
    std::shared_ptr<MediaCommentFormViewModel> m_cmtInputFormViewModel;
    std::unique_ptr<BookLibCommentDetail> m_shortCmtDetail;
    QPointer<QKCollectionView> m_collectionView;
    QPointer<platform::View> m_buttonActionView;
    QPointer<platform::Label> m_postCmtLabel;
    QPointer<MediaShortCommentInputFormBase> m_form;
    bool m_opening = false;
    QList<platform::reactive::Disposable> m_subscriptions;
};

class ComicShortCommentDetailViewController : public MediaShortCommentDetailPage {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("漫画评论详情页");
    static ComicShortCommentDetailViewController *instanceWithParam(const QVariantMap &comment);

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    MediaShortCommentInputFormBase *makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const override;

private:
    using MediaShortCommentDetailPage::MediaShortCommentDetailPage;
};

class MediaShortCommentDetailViewController : public MediaShortCommentDetailPage {
    Q_OBJECT
public:
    static MediaShortCommentDetailViewController *instanceWithParam(const QVariantMap &comment);

protected:
    MediaShortCommentInputFormBase *makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const override;

private:
    using MediaShortCommentDetailPage::MediaShortCommentDetailPage;
};
