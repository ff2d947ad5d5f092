#include "comments/media/MediaShortCommentDetailPages.h"

#include "account/AccountService.h"
#include "comments/media/MediaCommentCells.h"
#include "comments/media/MediaShortCommentInputForms.h"
#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentDetailModels.h"
#include "comments/model/MediaCommentFormViewModels.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/CollectionViewLayout.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

namespace {
const QString kHeader = QStringLiteral("UICollectionReusableViewHeader");
const QString kFooter = QStringLiteral("UICollectionReusableViewFooter");
const QString kOk = QStringLiteral("200");
const char *const kInvite = "    无吐槽、不评论！来嘛来嘛 (ﾉ≧∀≦)ﾉ";
} // namespace

MediaShortCommentDetailPage::MediaShortCommentDetailPage(std::shared_ptr<CommentDetailModel> model,
                                                         std::shared_ptr<MediaCommentFormViewModel> formModel,
                                                         const QVariantMap &comment)
    : m_cmtDetailViewModel(std::move(model)),
      m_cmtInputFormViewModel(std::move(formModel)),
      m_shortCmtDetail(std::make_unique<BookLibCommentDetail>(comment))
{
    setHidesBottomBarWhenPushed(true);
}

MediaShortCommentDetailPage::~MediaShortCommentDetailPage()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

MediaShortCommentInputFormBase *MediaShortCommentDetailPage::mediaShortCommentInputFormVC() const
{
    return m_form.data();
}

QKCollectionView *MediaShortCommentDetailPage::collectionView() const
{
    return m_collectionView.data();
}

platform::Label *MediaShortCommentDetailPage::postCmtLabel() const
{
    return m_postCmtLabel.data();
}

std::optional<QString> MediaShortCommentDetailPage::footerTips(qint64 replies)
{
    if (replies <= 0)
        return QStringLiteral("- 没人评论，好伤心 55555 -");
    if (replies < CommentDetailModel::kPageCount)
        return QStringLiteral("- END -");
    return std::nullopt;
}

qreal MediaShortCommentDetailPage::footerHeight(qint64 replies)
{
    return replies <= 0 ? 132 : replies < CommentDetailModel::kPageCount ? 60 : 30;
}

void MediaShortCommentDetailPage::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    navTitleLabel()->setText(localText("评论详情"));
    contentView()->setHidden(true);
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);

    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_collectionView = new QKCollectionView(QRectF(), std::move(layout));
    m_collectionView->setBackgroundColor(Palette::screenGrey);
    m_collectionView->registerClass<MediaCommentContentCell>(MediaCommentContentCell::reuseId);
    m_collectionView->registerClass<MediaCommentReplyCell>(MediaCommentReplyCell::reuseId);
    m_collectionView->registerSupplementaryClass<NavCollectionReusableView>(platform::CollectionElementKind::sectionHeader,
                                                                            kHeader);
    m_collectionView->registerSupplementaryClass<NavCollectionReusableView>(platform::CollectionElementKind::sectionFooter,
                                                                            kFooter);
    m_collectionView->registerSupplementaryClass<MediaCommentReplyHeader>(platform::CollectionElementKind::sectionHeader,
                                                                          MediaCommentReplyHeader::reuseId);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    root->addSubview(m_collectionView);

    m_buttonActionView = new platform::View;
    m_buttonActionView->setBackgroundColor(Qt::white);
    root->addSubview(m_buttonActionView);
    m_postCmtLabel = new platform::Label;
    m_postCmtLabel->setFont(AppFont::hyQiHei(13));
    m_postCmtLabel->setTextColor(Palette::textLight);
    m_postCmtLabel->setText(localText(kInvite));
    m_postCmtLabel->layer()->setBorderWidth(hairline());
    m_postCmtLabel->layer()->setBorderColor(Palette::grey(200));
    m_postCmtLabel->layer()->setCornerRadius(4);
    m_postCmtLabel->setUserInteractionEnabled(true);
    m_postCmtLabel->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { openFormKeyboard(); }, this));
    m_buttonActionView->addSubview(m_postCmtLabel);
    auto *iconView = new platform::ImageView(platform::imageNamed(QStringLiteral("VIDivi008.png")));
    iconView->setTag(1);
    iconView->setUserInteractionEnabled(true);
    iconView->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { openFormIcon(); }, this));
    m_buttonActionView->addSubview(iconView);

    bind();
    viewDidLayoutSubviews();
    m_collectionView->reloadData();
    m_cmtDetailViewModel->loadData();
}

void MediaShortCommentDetailPage::bind()
{
    QPointer<MediaShortCommentDetailPage> self(this);
    m_collectionView->setEnableLoadMore(false);
    m_collectionView->setEnableRefresh(true);
    const std::weak_ptr<CommentDetailModel> weak = m_cmtDetailViewModel;
    m_collectionView->setWhenRefreshStart([weak] {
        if (const auto model = weak.lock())
            model->reloadData();
    });
    m_subscriptions << m_cmtDetailViewModel->reladFromRemoteSignal().subscribe([self](qint64 value) {
        if (self && value == 1)
            UIViewControllerHudTips::hud_show(self.data());
    });
    m_subscriptions << m_cmtDetailViewModel->reloadSignal().subscribe([self](const QString &value) {
        if (!self)
            return;
        UIViewControllerHudTips::hud_hide(self.data());
        self->m_collectionView->finishLoading();
        if (value == kOk) {
            if (!self->m_cmtDetailViewModel->detailCommentDict().isEmpty())
                self->m_shortCmtDetail->setMemberships(self->m_cmtDetailViewModel->detailCommentDict());
            self->m_collectionView->reloadData();
        } else if (!value.isEmpty()) {
            UIViewControllerHudTips::hud_showTips(self.data(), value, 1.5);
        }
    });
    m_subscriptions << m_cmtInputFormViewModel->postSignal().subscribe([self](const QString &value) {
        if (!self)
            return;
        if (value == kOk || value == QLatin1String("201")) {
            UIViewControllerHudTips::hud_showNormalTips(self.data(), localText("发表成功"));
            self->m_cmtDetailViewModel->reloadData();
            return;
        }
        UIViewControllerHudTips::hud_showNormalTips(self.data(), localText(value));
    });
    m_subscriptions << m_cmtInputFormViewModel->shortCmtFormOpen().signal().subscribe([self](bool open) {
        if (!self)
            return;
        if (open)
            self->doOpenShortCmtForm(QString(), self->m_cmtInputFormViewModel->cmtId(), true);
        else
            self->doCloseShortCmtForm();
    });
}

void MediaShortCommentDetailPage::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_collectionView)
        return;
    const QRectF box = view()->bounds();
    m_buttonActionView->setFrame(QRectF(0, box.height() - kBarHeight, box.width(), kBarHeight));
    m_postCmtLabel->setFrame(QRectF(10, 8, box.width() - 60, kBarHeight - 16));
    if (platform::View *icon = m_buttonActionView->viewWithTag(1))
        icon->setFrame(QRectF(box.width() - 42, (kBarHeight - 30) / 2, 30, 30));
    const QRectF frame(0, naviH, box.width(), box.height() - naviH - kBarHeight);
    if (m_collectionView->frame() != frame) {
        m_collectionView->setFrame(frame);
        m_collectionView->reloadData();
    }
}

void MediaShortCommentDetailPage::onReturnBtnTap()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

void MediaShortCommentDetailPage::doOpenShortCmtForm(const QString &name, qint64, bool withKeyboard)
{
    if (!AccountService::currentAccount()) {
        AppService::pushScreenNamed(HubScreenNames::phoneLogin, this);
        return;
    }
    // Opening sets the model's open flag, which this page follows back to here.
    if (m_form || m_opening)
        return;
    m_opening = true;
    m_cmtInputFormViewModel->replyUser(name);
    m_cmtInputFormViewModel->replyCmt(m_shortCmtDetail->commentId(), 0);
    m_cmtInputFormViewModel->openShortCmtFormWithKeyboard(withKeyboard);
    m_form = makeForm(m_cmtInputFormViewModel);
    m_form->view()->setFrame(view()->bounds());
    addChildViewController(m_form);
    view()->addSubview(m_form->view());
    m_opening = false;
}

void MediaShortCommentDetailPage::doCloseShortCmtForm()
{
    if (!m_form)
        return;
    MediaShortCommentInputFormBase *form = m_form;
    m_form = nullptr;
    form->view()->removeFromSuperview();
    form->removeFromParentViewController();
    form->deleteLater();
}

int MediaShortCommentDetailPage::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return 2;
}

int MediaShortCommentDetailPage::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return section == 0 ? 1 : int(m_cmtDetailViewModel->replayList().size());
}

platform::CollectionViewCell *MediaShortCommentDetailPage::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                  const platform::IndexPath &indexPath)
{
    const QVariantList &replies = m_cmtDetailViewModel->replayList();
    if (indexPath.section == 0) {
        auto *cell = static_cast<MediaCommentContentCell *>(
            collectionView->dequeueReusableCell(MediaCommentContentCell::reuseId, indexPath));
        cell->reset();
        cell->fillData(m_cmtDetailViewModel->detailCommentDict());
        return cell;
    }
    auto *cell = static_cast<MediaCommentReplyCell *>(
        collectionView->dequeueReusableCell(MediaCommentReplyCell::reuseId, indexPath));
    cell->reset();
    if (indexPath.row < replies.size())
        cell->fillData(replies.at(indexPath.row).toMap());
    // Ten replies ahead of the end the next page is asked for, while fewer replies show than
    // the comment counted when it was opened; the model knows whether one follows.
    const qint64 count = replies.size();
    if (count > 0 && count < m_shortCmtDetail->replyNum() && count - indexPath.row <= m_cmtDetailViewModel->pageCount() / 2)
        m_cmtDetailViewModel->loadNextPageData();
    return cell;
}

platform::CollectionReusableView *
MediaShortCommentDetailPage::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView, const QString &kind,
                                                               const platform::IndexPath &indexPath)
{
    const bool header = kind == platform::CollectionElementKind::sectionHeader;
    if (indexPath.section == 1 && header) {
        auto *view = static_cast<MediaCommentReplyHeader *>(
            collectionView->dequeueReusableSupplementaryView(kind, MediaCommentReplyHeader::reuseId, indexPath));
        view->fillCount(m_cmtDetailViewModel->detailCommentDict().value(QStringLiteral("replyNum")).toLongLong());
        return view;
    }
    auto *view = static_cast<NavCollectionReusableView *>(
        collectionView->dequeueReusableSupplementaryView(kind, header ? kHeader : kFooter, indexPath));
    view->prepareForReuse();
    if (indexPath.section == 0) {
        view->hideTopLine(header);
        view->hideButtonLine(false);
        view->fillTips(std::nullopt);
    } else {
        view->setBackgroundColor(Qt::white);
        view->hideTopLine(true);
        view->hideButtonLine(false);
        view->fillTips(footerTips(m_cmtDetailViewModel->replayList().size()));
    }
    return view;
}

QSizeF MediaShortCommentDetailPage::sizeForItemAtIndexPath(platform::CollectionView *collectionView,
                                                           platform::CollectionViewLayout *,
                                                           const platform::IndexPath &indexPath)
{
    const qreal width = collectionView->frame().width();
    static QPointer<MediaCommentReplyCell> measure;
    if (!measure)
        measure = new MediaCommentReplyCell;
    measure->reset();
    if (indexPath.section == 0)
        measure->fillData(m_cmtDetailViewModel->detailCommentDict());
    else if (indexPath.section == 1 && indexPath.row < m_cmtDetailViewModel->replayList().size())
        measure->fillData(m_cmtDetailViewModel->replayList().at(indexPath.row).toMap());
    else
        return {};
    return QSizeF(width, measure->heightForWidth(width));
}

QSizeF MediaShortCommentDetailPage::referenceSizeForHeaderInSection(platform::CollectionView *collectionView,
                                                                    platform::CollectionViewLayout *, int section)
{
    return QSizeF(collectionView->frame().width(), section == 0 ? 10 : 36);
}

QSizeF MediaShortCommentDetailPage::referenceSizeForFooterInSection(platform::CollectionView *collectionView,
                                                                    platform::CollectionViewLayout *, int section)
{
    const qreal height = section == 0 ? 10 : footerHeight(m_cmtDetailViewModel->replayList().size());
    return QSizeF(collectionView->frame().width(), height);
}

void MediaShortCommentDetailPage::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                           const platform::IndexPath &indexPath)
{
    if (indexPath.section != 1)
        return;
    auto *cell = dynamic_cast<MediaCommentReplyCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell)
        doOpenShortCmtForm(cell->authorName(), m_shortCmtDetail->commentId(), true);
}

// --- Comics and albums ----------------------------------------------------------------------------

ComicShortCommentDetailViewController *ComicShortCommentDetailViewController::instanceWithParam(const QVariantMap &comment)
{
    auto model = std::make_shared<ComicsShortCommentDetailViewModel>(comment);
    // On this page the form's item id is the comment's: it only ever sends replies.
    auto form = std::make_shared<ComicShortCommentInputFormViewModel>(BookLibCommentDetail(comment).commentId());
    return new ComicShortCommentDetailViewController(model, form, comment);
}

void ComicShortCommentDetailViewController::viewWillAppear(bool animated)
{
    MediaShortCommentDetailPage::viewWillAppear(animated);
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
    platform::Analytics::shared().beginLogPageView(analyticsPageName);
}

void ComicShortCommentDetailViewController::viewWillDisappear(bool animated)
{
    MediaShortCommentDetailPage::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(analyticsPageName);
}

MediaShortCommentInputFormBase *
ComicShortCommentDetailViewController::makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const
{
    return ComicShortCommentInputFormViewController::instanceWithViewModel(
        std::static_pointer_cast<ComicShortCommentInputFormViewModel>(model));
}

MediaShortCommentDetailViewController *MediaShortCommentDetailViewController::instanceWithParam(const QVariantMap &comment)
{
    auto model = std::make_shared<MediaShortCommentDetailViewModel>(comment);
    auto form = std::make_shared<MediaShortCommentInputFormViewModel>(BookLibCommentDetail(comment).commentId());
    return new MediaShortCommentDetailViewController(model, form, comment);
}

MediaShortCommentInputFormBase *
MediaShortCommentDetailViewController::makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const
{
    return MediaShortCommentInputFormViewController::instanceWithViewModel(
        std::static_pointer_cast<MediaShortCommentInputFormViewModel>(model));
}
