#include "comments/tablet/SimpleCmtControllerHD.h"

#include "comments/model/CommentDetailModels.h"
#include "comments/model/NovelCommentViewModel.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "platform/Dispatch.h"
#include "platform/View.h"

using namespace UIViewControllerHudTips;

SimpleCmtControllerHD *SimpleCmtControllerHD::initWithNovelId(qint64 novelId)
{
    return new SimpleCmtControllerHD(novelId);
}

SimpleCmtControllerHD::SimpleCmtControllerHD(qint64 novelId, QObject *parent) : TabletCommentListPanel(novelId, parent)
{
}

SimpleCmtControllerHD::~SimpleCmtControllerHD()
{
    m_delegate = nullptr;
    // The panels over this one are no children of it: they go with it.
    delete m_shortCmtDetailVC.data();
    delete m_longCmtDetailVC.data();
}

void SimpleCmtControllerHD::viewDidLoad()
{
    TabletCommentListPanel::viewDidLoad();
    m_longCmtDetailViewModel = std::make_shared<LongCmtDetailViewModel>(0);
    m_novelCommentViewModel = std::make_shared<NovelCommentViewModel>(m_nid, m_commentType);
    initViewModelSigal();
    m_novelCommentViewModel->loadData();
    relaodDataWhenChangeToVisible();
}

void SimpleCmtControllerHD::viewDidLayoutSubviews()
{
    for (platform::ViewController *panel : {static_cast<platform::ViewController *>(m_shortCmtDetailVC.data()),
                                            static_cast<platform::ViewController *>(m_longCmtDetailVC.data())})
        if (panel)
            panel->view()->setFrame(view()->bounds());
    TabletCommentListPanel::viewDidLayoutSubviews();
}

void SimpleCmtControllerHD::relaodDataWhenChangeToVisible()
{
    if (m_novelCommentViewModel)
        m_novelCommentViewModel->changeCommetnType(m_commentType, m_nid);
}

void SimpleCmtControllerHD::initViewModelSigal()
{
    QPointer<SimpleCmtControllerHD> self(this);
    std::weak_ptr<NovelCommentViewModel> weak = m_novelCommentViewModel;
    tableView()->setWhenRefreshStart([weak] {
        if (const auto model = weak.lock())
            model->reloadData();
    });
    keep(m_novelCommentViewModel->reladFromRemoteSignal().subscribe([self](qint64 value) {
        if (value == 1)
            platform::Dispatch::mainAsync(self, [self] {
                self->m_loadingShown = true;
                hud_show(self.data());
            });
    }));
    keep(m_novelCommentViewModel->reloadSignal().subscribe(
        [self](const QString &text) { platform::Dispatch::mainAsync(self, [self, text] { self->listAnswered(text); }); }));
    keep(m_longCmtDetailViewModel->favSignal().subscribe(
        [self](const QString &text) { platform::Dispatch::mainAsync(self, [self, text] { self->favAnswered(text); }); }));
}

void SimpleCmtControllerHD::listAnswered(const QString &text)
{
    // Only the loading HUD goes: the list after a post comes with the success tip standing.
    if (m_loadingShown) {
        m_loadingShown = false;
        hud_hide(this);
    }
    tableView()->finishLoading();
    if (text == QLatin1String("200"))
        tableView()->reloadData();
    else if (!text.isEmpty())
        hud_showTips(this, text, 1.5);
}

void SimpleCmtControllerHD::favAnswered(const QString &text)
{
    if (text == QLatin1String("200") || text == QLatin1String("201")) {
        m_novelCommentViewModel->addLongCmtFavCount(m_curFavRow);
        if (m_favLongCmtCell)
            m_favLongCmtCell->displayRowLabel();
        return;
    }
    if (!text.isEmpty())
        hud_showTips(this, text, 1.5);
}

int SimpleCmtControllerHD::numberOfSectionsInTableView(platform::TableView *)
{
    return m_commentType == ShortTab ? 2 : 1;
}

QVariantList SimpleCmtControllerHD::listOf(int section) const
{
    if (!m_novelCommentViewModel)
        return {};
    if (m_commentType == LongTab)
        return section == 0 ? m_novelCommentViewModel->longCmtList() : QVariantList();
    return section == 0 ? m_novelCommentViewModel->shortStickCmtList() : m_novelCommentViewModel->shortNormalCmtList();
}

void SimpleCmtControllerHD::willShowRow(const platform::IndexPath &indexPath)
{
    if (!m_novelCommentViewModel)
        return;
    // The row counts whatever its section, the sticky rows too.
    const qint64 n = m_commentType == LongTab ? m_novelCommentViewModel->longCmtList().size()
                                              : m_novelCommentViewModel->shortNormalCmtList().size();
    if (n > 0 && n - indexPath.row <= kPagingDistance)
        m_novelCommentViewModel->loadNextPageData();
}

void SimpleCmtControllerHD::styleShortRow(NovelDetailShortCmtTableViewCell *cell, const platform::IndexPath &indexPath)
{
    cell->setType(NovelDetailShortCmtTableViewCell::Head);
    if (indexPath.section == 0)
        cell->setTopStyle();
}

void SimpleCmtControllerHD::styleLongRow(NovelDetailLongCmtTableViewCell *cell, const platform::IndexPath &indexPath)
{
    cell->setDelegate(this);
    cell->setCurRow(indexPath.row);
}

void SimpleCmtControllerHD::prepareShortPopup(AddShortCommentViewController *popup)
{
    popup->setNovelCommentViewModel(m_novelCommentViewModel);
}

void SimpleCmtControllerHD::prepareLongPopup(AddLongCommentViewController *popup)
{
    popup->setNovelCommentViewModel(m_novelCommentViewModel);
}

void SimpleCmtControllerHD::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (tag == m_commentType || !m_novelCommentViewModel)
        return;
    m_commentType = tag;
    m_novelCommentViewModel->changeCommetnType(tag, m_nid);
    tableView()->reloadData();
}

void SimpleCmtControllerHD::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    const QVariantMap comment = commentAt(indexPath);
    if (comment.isEmpty())
        return;
    if (m_commentType == LongTab)
        openLongCommentDetailViewController(comment);
    else
        openShortCommentDetailViewController(comment);
}

void SimpleCmtControllerHD::NovelDetailLongCmtTableViewCellDelegatePress(qint64 tag, qint64 cmtId, qint64 row,
                                                                         NovelDetailLongCmtTableViewCell *lcmtCell)
{
    if (tag == NovelDetailLongCmtTableViewCell::UsefulTag) {
        lcmtFavourToServer(cmtId, row, lcmtCell);
        return;
    }
    if (tag != NovelDetailLongCmtTableViewCell::ReplyTag || m_commentType != LongTab)
        return;
    const QVariantMap review = commentAt(platform::IndexPath{0, int(row)});
    if (!review.isEmpty())
        openLongCommentDetailViewController(review);
}

void SimpleCmtControllerHD::lcmtFavourToServer(qint64 cmtId, qint64 row, NovelDetailLongCmtTableViewCell *cell)
{
    m_curFavRow = row;
    m_favLongCmtCell = cell;
    m_longCmtDetailViewModel->favorComment(cmtId);
}

void SimpleCmtControllerHD::layOver(platform::ViewController *panel)
{
    view()->addSubview(panel->view());
    panel->view()->setFrame(view()->bounds());
    panel->view()->show();
    panel->view()->raise();
}

void SimpleCmtControllerHD::openShortCommentDetailViewController(const QVariantMap &comment)
{
    if (m_shortCmtDetailVC)
        return;
    auto *panel = ShortCommentDetailViewController::instanceWithParam(comment);
    panel->setDelegate(this);
    m_shortCmtDetailVC = panel;
    layOver(panel);
}

void SimpleCmtControllerHD::openLongCommentDetailViewController(const QVariantMap &comment)
{
    if (m_longCmtDetailVC)
        return;
    auto *panel = LongCommentDetailViewController::instanceWithParam(comment);
    panel->setDelegate(this);
    m_longCmtDetailVC = panel;
    layOver(panel);
}

template <class Panel>
void SimpleCmtControllerHD::dropPanel(QPointer<Panel> &slot)
{
    if (!slot)
        return;
    Panel *panel = slot.data();
    slot.clear();
    panel->view()->removeFromSuperview();
    panel->deleteLater();
}

void SimpleCmtControllerHD::ShortCommentDetailViewControllerDelegateClosePress(qint64 tag)
{
    dropPanel(m_shortCmtDetailVC);
    if (tag == TabletCommentDetailPanel::CloseAllTag)
        closeBtnPress();
}

void SimpleCmtControllerHD::LongCommentDetailViewControllerDelegateClosePress(qint64 tag)
{
    dropPanel(m_longCmtDetailVC);
    if (tag == TabletCommentDetailPanel::CloseAllTag)
        closeBtnPress();
}

void SimpleCmtControllerHD::closeBtnPress()
{
    if (m_delegate)
        m_delegate->SimpleCmtControllerHDDelegateClosePress();
    else if (auto *host = dynamic_cast<PanelHost *>(m_host.data()))
        host->closePanel(this);
    else
        TabletCommentListPanel::closeBtnPress();
}

void SimpleCmtControllerHD::reLayoutAllViews(int orientation, QSizeF size)
{
    TabletCommentListPanel::reLayoutAllViews(orientation, size);
    if (m_longCmtDetailVC)
        m_longCmtDetailVC->reLayoutAllViews(orientation);
    if (m_shortCmtDetailVC)
        m_shortCmtDetailVC->reLayoutAllViews(orientation);
}
