#include "detail/phone/NovelDetailActionFavViewController.h"

#include "detail/phone/NovelDetailActionPocketTableViewCell.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>

using namespace UIViewControllerHudTips;

NovelDetailActionFavViewController *
NovelDetailActionFavViewController::instanceWithViewModel(std::shared_ptr<NovelDetailViewModel> viewModel)
{
    return new NovelDetailActionFavViewController(std::move(viewModel));
}

NovelDetailActionFavViewController::NovelDetailActionFavViewController(std::shared_ptr<NovelDetailViewModel> viewModel,
                                                                       QObject *parent)
    : NovelDetailActionDialog(std::move(viewModel), false, parent)
{
}

void NovelDetailActionFavViewController::viewDidLoad()
{
    NovelDetailActionDialog::viewDidLoad();
    titleLabel()->setText(localText("收藏到以下分类"));
    setButtonTitles(QString(), QStringLiteral("取消"));
    m_pocketTable = new platform::TableView;
    m_pocketTable->setBackgroundColor(Qt::transparent);
    m_pocketTable->setSeparatorColor(Qt::transparent);
    m_pocketTable->registerClass<NovelDetailActionPocketTableViewCell>(NovelDetailActionPocketTableViewCell::reuseId);
    m_pocketTable->setDataSource(this);
    m_pocketTable->setDelegate(this);
    m_emptyLabel = new platform::Label;
    m_emptyLabel->setFont(AppFont::hyQiHei(14));
    m_emptyLabel->setTextColor(QColor(200, 200, 200));
    m_emptyLabel->setTextAlignment(Qt::AlignCenter);
    m_emptyLabel->setNumberOfLines(0);
    m_emptyLabel->setHidden(true);
    mainView()->addSubview(m_pocketTable);
    mainView()->addSubview(m_emptyLabel);

    QPointer<NovelDetailActionFavViewController> self(this);
    if (viewModel()->pocketList().isEmpty()) {
        m_loading = true;
        viewModel()->loadPockets();
        hud_show(this);
    }
    keep(viewModel()->pocketListSignal().subscribe([self](const QList<Pocket> &pockets) {
        if (self)
            self->showPockets(pockets);
    }));
    keep(viewModel()->pocketLoadSignal().subscribe([self](const QVariantMap &result) {
        if (self)
            self->pocketsLoaded(result);
    }));
    keep(viewModel()->addToPocketSignal().subscribe([self](const QVariantMap &result) {
        if (self)
            self->showResult(result);
    }));
}

qreal NovelDetailActionFavViewController::layoutContent(qreal width, qreal top)
{
    // As high as its pockets, up to five rows (the list scrolls past them), and two rows
    // for the note while there are none: no empty band above the buttons.
    const qreal height = kRowHeight * std::clamp(int(m_pockets.size()), 2, kVisibleRows);
    m_pocketTable->setFrame(QRectF(0, top, width, height));
    m_emptyLabel->setFrame(QRectF(16, top, width - 32, height));
    return height;
}

void NovelDetailActionFavViewController::showPockets(const QList<Pocket> &pockets)
{
    m_pockets = pockets;
    m_pocketTable->reloadData();
    viewDidLayoutSubviews();
    if (pockets.isEmpty())
        return;
    m_emptyLabel->setHidden(true);
    // Only the wait for the list ends here: the list loaded again after an add must not
    // take away that add's tip or the HUD of an add under way.
    if (!m_loading)
        return;
    m_loading = false;
    hud_hide(this);
}

void NovelDetailActionFavViewController::pocketsLoaded(const QVariantMap &result)
{
    if (!m_loading)
        return;
    m_loading = false;
    hud_hide(this);
    if (result.value(QStringLiteral("code")).toLongLong() != 1)
        showEmpty(localText(result.value(QStringLiteral("msg")).toString()) + QLatin1Char('\n')
                  + localText("暂时无法读取书架分类"));
    else if (m_pockets.isEmpty())
        showEmpty(localText("书架上还没有分类"));
}

void NovelDetailActionFavViewController::showEmpty(const QString &text)
{
    m_emptyLabel->setText(text);
    m_emptyLabel->setHidden(false);
}

int NovelDetailActionFavViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_pockets.size());
}

platform::TableViewCell *NovelDetailActionFavViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                   const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelDetailActionPocketTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailActionPocketTableViewCell::reuseId, indexPath));
    if (!cell)
        cell = NovelDetailActionPocketTableViewCell::instance();
    if (indexPath.row < m_pockets.size())
        cell->setPocket(m_pockets.at(indexPath.row));
    return cell;
}

qreal NovelDetailActionFavViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

void NovelDetailActionFavViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                                 const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // One add at a time, and none once one has succeeded and the dialog is closing.
    if (m_adding || isClosePending() || indexPath.row >= m_pockets.size())
        return;
    m_adding = true;
    hud_show(this);
    viewModel()->addToPocket(m_pockets.at(indexPath.row).pocketId);
}

void NovelDetailActionFavViewController::showResult(const QVariantMap &result)
{
    if (!m_adding)
        return;
    m_adding = false;
    hud_hide(this);
    if (result.value(QStringLiteral("code")).toLongLong() == 1) {
        hud_showNormalTips(this, localText("成功收藏到书架"));
        closeSelfLater();
        return;
    }
    hud_showSlowTips(this, localText(result.value(QStringLiteral("msg")).toString()));
}
