/*
 * Builds the comment list screen that two concrete pages share; they supply the form model, the
 * overlay form and the detail page through virtual factories. The page sits between a list model
 * it holds weakly, a form model it shares with the form, and a table it feeds as data source and
 * delegate. A tap on the bar travels through the form model and comes back as a signal that puts
 * the overlay on the page. A successful post asks the list model to reload, and that model's
 * reload signal ends the refresh and redraws the table.
 */
#include "comments/media/MediaShortCommentListPages.h"

#include "account/AccountService.h"
#include "comments/media/MediaShortCommentDetailPages.h"
#include "comments/media/MediaShortCommentInputForms.h"
#include "comments/model/MediaCommentFormViewModels.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "detail/kit/NovelDetailSimpleCmtTableViewCell.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

namespace {
const QString kMediaShortListFooter = QStringLiteral("MediaSpaceTableViewFooterViewIdentifier");
// Both the reload signal and the post signal report success with this text rather than a number; a
// post may also answer "201".
const QString kMediaShortListOk = QStringLiteral("200");
// Both comment pages invite a comment in the bar with the same words.
const char *const kMediaShortListInvite = "    无吐槽、不评论！来嘛来嘛 (ﾉ≧∀≦)ﾉ";
constexpr int kAheadRows = 10;
} // namespace

// The list model is stored weakly, so each use locks it and copes with a null result. If nobody
// else keeps the model alive, it has to be handed to keepViewModel() as well.
MediaShortCommentListPage::MediaShortCommentListPage(std::weak_ptr<MediaCommentListViewModel> model, QString novelName)
    : m_cmtViewModel(std::move(model)), m_novelName(std::move(novelName))
{
    setHidesBottomBarWhenPushed(true);
}

// The list model, and the form model while a form shares it, can outlive this page, so their
// subscriptions are ended here and not left to the models.
MediaShortCommentListPage::~MediaShortCommentListPage()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

// Null while no form is up, because closing clears the pointer before the form is deleted.
MediaShortCommentInputFormBase *MediaShortCommentListPage::cmtInputFormViewController() const
{
    return m_cmtInputFormViewController.data();
}

QKTableView *MediaShortCommentListPage::tableView() const
{
    return m_tableView.data();
}

platform::Label *MediaShortCommentListPage::addNewCmtLabel() const
{
    return m_addNewCmtLabel.data();
}

platform::View *MediaShortCommentListPage::emptyView() const
{
    return m_emptyView.data();
}

// The order of the steps matters. The form model comes first because bind() uses it without a null
// check, the views come before the layout and the first table reload, and loadData() runs last so
// that its signals find their subscribers. The factory can be called here but not in the
// constructor, where the subclass override would not be reached yet.
void MediaShortCommentListPage::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    const auto model = m_cmtViewModel.lock();
    // Without a live list model the form model gets item id 0.
    m_inputFormViewModel = makeFormModel(model ? model->itemId() : 0);
    addLeftBarPopButtonItem();
    navTitleLabel()->setText(localText(QStringLiteral("%1的评论").arg(m_novelName)));
    // This page adds its table, empty view and bar straight to the root view, so the base class's
    // content view is hidden.
    contentView()->setHidden(true);

    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    m_tableView = new QKTableView;
    // Paging does not use the table's own load-more control: cellForRowAtIndexPath asks for the
    // next page itself.
    m_tableView->setEnableLoadMore(false);
    m_tableView->setEnableRefresh(true);
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->setSeparatorColor(Qt::transparent);
    m_tableView->setEstimatedRowHeight(90);
    // The footer and cell classes are registered before the data source is set, so that the reuse
    // ids are known by the time the table asks for a view.
    m_tableView->registerHeaderFooterClass<MediaSpaceTableViewFooterView>(kMediaShortListFooter);
    m_tableView->registerClass<NovelDetailSimpleCmtTableViewCell>(NovelDetailSimpleCmtTableViewCell::reuseId);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    root->addSubview(m_tableView);

    m_emptyView = new platform::View;
    auto *emptyTitle = new platform::Label;
    emptyTitle->setFont(AppFont::hyQiHei(14));
    emptyTitle->setTextColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    emptyTitle->setTextAlignment(Qt::AlignCenter);
    emptyTitle->setText(localText("- 没人评论，好伤心 55555 -"));
    emptyTitle->setFrame(QRectF(0, 0, 320, 24));
    auto *emptyDescription = new platform::Label;
    emptyDescription->setFont(AppFont::hyQiHei(10));
    emptyDescription->setTextColor(QColor(144, 144, 144));
    emptyDescription->setTextAlignment(Qt::AlignCenter);
    emptyDescription->setText(localText("发表简评吧"));
    emptyDescription->setFrame(QRectF(0, 28, 320, 16));
    m_emptyView->addSubview(emptyTitle);
    m_emptyView->addSubview(emptyDescription);
    // Starts hidden; reloadTable() decides from the two lists whether it shows.
    m_emptyView->setHidden(true);
    root->addSubview(m_emptyView);

    m_barView = new platform::View;
    m_barView->setBackgroundColor(Qt::white);
    root->addSubview(m_barView);
    m_addNewCmtLabel = new platform::Label;
    m_addNewCmtLabel->setFont(AppFont::hyQiHei(13));
    m_addNewCmtLabel->setTextColor(Palette::textLight);
    m_addNewCmtLabel->setText(localText(kMediaShortListInvite));
    m_addNewCmtLabel->layer()->setBorderWidth(hairline());
    m_addNewCmtLabel->layer()->setBorderColor(Palette::grey(200));
    m_addNewCmtLabel->layer()->setCornerRadius(4);
    m_barView->addSubview(m_addNewCmtLabel);
    // The label opens the form with the keyboard; the emoticon mark beside it, on the pad.
    m_addNewCmtLabel->setUserInteractionEnabled(true);
    m_addNewCmtLabel->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { openCmtFormWithKeyboard(); }, this));
    auto *iconView = new platform::ImageView(platform::imageNamed(QStringLiteral("VIDivi008.png")));
    // The tag is how viewDidLayoutSubviews finds this view again, as no field keeps it.
    iconView->setTag(1);
    iconView->setUserInteractionEnabled(true);
    iconView->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { openCmtFormWithIcon(); }, this));
    m_barView->addSubview(iconView);

    bind();
    viewDidLayoutSubviews();
    // Shows what the model already holds, which can be a filled list when the opener has loaded it
    // before.
    reloadTable();
    if (model)
        model->loadData();
}

// Connects the table, the list model and the form model. The signal callbacks hold the page
// through a QPointer and the list model weakly, so neither is kept alive by its own subscriptions
// and a late signal finds null instead of a deleted object.
void MediaShortCommentListPage::bind()
{
    QPointer<MediaShortCommentListPage> self(this);
    const std::weak_ptr<MediaCommentListViewModel> weak = m_cmtViewModel;
    m_tableView->setWhenRefreshStart([weak] {
        if (const auto model = weak.lock())
            model->reloadData();
    });
    const auto model = m_cmtViewModel.lock();
    if (model) {
        // Only the value 1 has an effect here: it puts up the HUD, which the reload signal below
        // takes down again.
        m_subscriptions << model->reladFromRemoteSignal().subscribe([self](qint64 value) {
            if (self && value == 1)
                UIViewControllerHudTips::hud_show(self.data());
        });
    }
    // The form is opened and closed only in answer to this signal, so the page and the form model
    // agree on whether it is up. A close that arrives with no form on the page does nothing.
    m_subscriptions << m_inputFormViewModel->shortCmtFormOpen().signal().subscribe([self](bool open) {
        if (!self)
            return;
        if (open)
            self->doOpenShortCmtForm();
        else
            self->doCloseShortCmtForm();
    });
    // Any value other than the two success codes is itself shown as the message. Closing the form
    // is not done here; that arrives through the open signal above.
    m_subscriptions << m_inputFormViewModel->postSignal().subscribe([self, weak](const QString &value) {
        if (!self)
            return;
        if (value == kMediaShortListOk || value == QLatin1String("201")) {
            UIViewControllerHudTips::hud_showNormalTips(self.data(), localText("发表成功"));
            if (const auto live = weak.lock())
                live->reloadData();
            return;
        }
        UIViewControllerHudTips::hud_showNormalTips(self.data(), localText(value));
    });
    if (model) {
        m_subscriptions << model->reloadSignal().subscribe([self](const QString &value) {
            if (!self)
                return;
            // The HUD and the pull-to-refresh state are ended before the value is looked at, so a
            // failed load does not leave them running. An empty value ends them too, but neither
            // redraws the table nor shows a message.
            UIViewControllerHudTips::hud_hide(self.data());
            self->m_tableView->finishLoading();
            if (value == kMediaShortListOk)
                self->reloadTable();
            else if (!value.isEmpty())
                UIViewControllerHudTips::hud_showTips(self.data(), value, 1.5);
        });
    }
}

// Can run before viewDidLoad has built the views, hence the check on the table, which is created
// before the others are laid out.
void MediaShortCommentListPage::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_tableView)
        return;
    const QRectF box = view()->bounds();
    const qreal top = naviH;
    // In a view 375 wide and 667 high the bar starts at y 617. The label spans x 10 to 325 and is
    // 34 high; the icon spans x 333 to 363 and starts 10 below the bar's top, which leaves 12 at
    // the right edge.
    m_barView->setFrame(QRectF(0, box.height() - kBarHeight, box.width(), kBarHeight));
    m_addNewCmtLabel->setFrame(QRectF(10, 8, box.width() - 60, kBarHeight - 16));
    if (platform::View *icon = m_barView->viewWithTag(1))
        icon->setFrame(QRectF(box.width() - 42, (kBarHeight - 30) / 2, 30, 30));
    // The table fills what lies between the navigation bar and the comment bar, so its last row is
    // not covered by the latter.
    m_tableView->setFrame(QRectF(0, top, box.width(), box.height() - top - kBarHeight));
    m_emptyView->setFrame(QRectF((box.width() - 320) / 2, top + 120, 320, 48));
}

void MediaShortCommentListPage::reloadTable()
{
    if (!m_tableView)
        return;
    const auto model = m_cmtViewModel.lock();
    // One comment in either list is enough to hide the empty view. A list model that is gone
    // counts as empty and shows it.
    m_emptyView->setHidden(model && (!model->shortStickCmtList().isEmpty() || !model->shortNormalCmtList().isEmpty()));
    m_tableView->reloadData();
}

// Does not touch the form itself: it asks the form model, whose signal then calls
// doOpenShortCmtForm(). When nobody is signed in the request ends at the login page and is not
// remembered, so the user has to tap the bar again.
void MediaShortCommentListPage::openForm(bool keyboard)
{
    if (!AccountService::currentAccount()) {
        AppService::pushScreenNamed(HubScreenNames::phoneLogin, this);
        return;
    }
    m_inputFormViewModel->openShortCmtFormWithKeyboard(keyboard);
}

void MediaShortCommentListPage::doOpenShortCmtForm()
{
    if (!m_cmtInputFormViewController)
        m_cmtInputFormViewController = makeForm(m_inputFormViewModel);
    // A repeated open signal finds the form already attached and must not add it a second time.
    if (m_cmtInputFormViewController->parentViewController() == this)
        return;
    // The form gets the page's full bounds, so its background also covers the table and the bar.
    m_cmtInputFormViewController->view()->setFrame(view()->bounds());
    addChildViewController(m_cmtInputFormViewController);
    view()->addSubview(m_cmtInputFormViewController->view());
}

// The field is cleared first, so the next open builds a fresh form. Deletion is deferred because
// the close can start from a tap inside the form, whose own methods are then still on the call
// stack.
void MediaShortCommentListPage::doCloseShortCmtForm()
{
    if (!m_cmtInputFormViewController)
        return;
    MediaShortCommentInputFormBase *form = m_cmtInputFormViewController;
    m_cmtInputFormViewController = nullptr;
    form->view()->removeFromSuperview();
    form->removeFromParentViewController();
    form->deleteLater();
}

// Section 0 holds the sticky comments and section 1 the normal ones. The row counts, entryAt(),
// the top style and the spacing all rely on this split.
int MediaShortCommentListPage::numberOfSectionsInTableView(platform::TableView *)
{
    return 2;
}

int MediaShortCommentListPage::numberOfRowsInSection(platform::TableView *, int section)
{
    const auto model = m_cmtViewModel.lock();
    if (!model)
        return 0;
    return int(section == 0 ? model->shortStickCmtList().size() : model->shortNormalCmtList().size());
}

// Gives an empty map when the model is gone or the row is out of range, for instance after the
// lists shrank, so callers need no check of their own before filling a cell.
QVariantMap MediaShortCommentListPage::entryAt(const platform::IndexPath &indexPath) const
{
    const auto model = m_cmtViewModel.lock();
    if (!model)
        return {};
    const QVariantList &list = indexPath.section == 0 ? model->shortStickCmtList() : model->shortNormalCmtList();
    return indexPath.row >= 0 && indexPath.row < list.size() ? list.at(indexPath.row).toMap() : QVariantMap();
}

platform::TableViewCell *MediaShortCommentListPage::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                          const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelDetailSimpleCmtTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailSimpleCmtTableViewCell::reuseId, indexPath));
    cell->configListLayout();
    cell->fillData(entryAt(indexPath));
    if (indexPath.section == 0)
        cell->setTopStyle();
    // The next page is asked for ten rows ahead of the end; the model decides whether there is one.
    if (const auto model = m_cmtViewModel.lock()) {
        // With 30 normal comments, normal row 19 leaves 11 and asks for nothing; row 20 leaves 10
        // and asks, and so do the rows after it. The model must therefore expect repeated calls.
        // An empty normal list never asks.
        const qint64 count = model->shortNormalCmtList().size();
        if (count > 0 && count - indexPath.row <= kAheadRows)
            model->loadNextPageData();
    }
    return cell;
}

qreal MediaShortCommentListPage::heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    // One off-screen cell, shared by all lists of this class, measures every row. The QPointer
    // turns null if that cell is destroyed, and the next call builds another.
    static QPointer<NovelDetailSimpleCmtTableViewCell> measure;
    if (!measure) {
        measure = new NovelDetailSimpleCmtTableViewCell;
        measure->configListLayout();
    }
    // Cleared before each fill so that the previous comment's content does not add to this one's
    // height.
    measure->resetView();
    measure->fillData(entryAt(indexPath));
    return measure->fittingHeight(tableView->frame().width());
}

// Together with the footer below, this separates the two groups: 10 of space under the sticky
// section and a 0.5 strip above the normal one. Both are returned even when a section has no rows.
qreal MediaShortCommentListPage::heightForHeaderInSection(platform::TableView *, int section)
{
    return section == 0 ? 0 : 0.5;
}

qreal MediaShortCommentListPage::heightForFooterInSection(platform::TableView *, int section)
{
    return section == 0 ? 10 : 0;
}

platform::View *MediaShortCommentListPage::viewForFooterInSection(platform::TableView *tableView, int section)
{
    if (section != 0)
        return nullptr;
    auto *footer = static_cast<MediaSpaceTableViewFooterView *>(
        tableView->dequeueReusableHeaderFooterView(kMediaShortListFooter));
    // The last sticky comment ends with its own line: the spacer's top line under it
    // would draw a second one beside it.
    footer->headLineImageView()->setHidden(true);
    // Both lines are set on each call because the footer may come from the reuse queue.
    footer->footerLineImageView()->setHidden(false);
    return footer;
}

// An empty entry opens nothing, which covers a model that has gone away since the row was drawn.
void MediaShortCommentListPage::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const QVariantMap comment = entryAt(indexPath);
    if (comment.isEmpty() || !navigationController())
        return;
    navigationController()->pushViewController(makeDetailPage(comment), true);
}

// --- Comics and albums ----------------------------------------------------------------------------

ComicShortCommentListViewController *
ComicShortCommentListViewController::instanceWithViewModel(const std::shared_ptr<ComicDetailCommentViewModel> &model,
                                                           const QString &novelName)
{
    return new ComicShortCommentListViewController(model, novelName);
}

// Opens the analytics page view that viewWillDisappear closes under the same name. A detail page
// pushed on top ends it, and coming back starts a new one.
void ComicShortCommentListViewController::viewWillAppear(bool animated)
{
    MediaShortCommentListPage::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(analyticsPageName);
}

void ComicShortCommentListViewController::viewDidAppear(bool animated)
{
    MediaShortCommentListPage::viewDidAppear(animated);
    // Opened from a reader held in landscape, the list stands upright.
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void ComicShortCommentListViewController::viewWillDisappear(bool animated)
{
    MediaShortCommentListPage::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(analyticsPageName);
}

// The concrete type made here is what makeForm() casts back to, so the two overrides have to
// change together.
std::shared_ptr<MediaCommentFormViewModel> ComicShortCommentListViewController::makeFormModel(qint64 itemId) const
{
    return std::make_shared<ComicShortCommentInputFormViewModel>(itemId);
}

MediaShortCommentInputFormBase *
ComicShortCommentListViewController::makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const
{
    // The cast is unchecked. It holds because the base page passes in the very model that
    // makeFormModel() returned.
    return ComicShortCommentInputFormViewController::instanceWithViewModel(
        std::static_pointer_cast<ComicShortCommentInputFormViewModel>(model));
}

platform::ViewController *ComicShortCommentListViewController::makeDetailPage(const QVariantMap &comment) const
{
    return ComicShortCommentDetailViewController::instanceWithParam(comment);
}

MediaShortCommentListViewController *
MediaShortCommentListViewController::instanceWithViewModel(const std::shared_ptr<MediaDetailCommentViewModel> &model,
                                                           const QString &novelName)
{
    return new MediaShortCommentListViewController(model, novelName);
}

// The album counterpart of the comic factory, with the same bond between this type and the cast in
// makeForm().
std::shared_ptr<MediaCommentFormViewModel> MediaShortCommentListViewController::makeFormModel(qint64 itemId) const
{
    return std::make_shared<MediaShortCommentInputFormViewModel>(itemId);
}

MediaShortCommentInputFormBase *
MediaShortCommentListViewController::makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const
{
    return MediaShortCommentInputFormViewController::instanceWithViewModel(
        std::static_pointer_cast<MediaShortCommentInputFormViewModel>(model));
}

platform::ViewController *MediaShortCommentListViewController::makeDetailPage(const QVariantMap &comment) const
{
    return MediaShortCommentDetailViewController::instanceWithParam(comment);
}
