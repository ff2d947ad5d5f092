/*
 * Runs the dialog that lists the user's pockets and files the novel into the tapped one.
 * viewDidLoad builds the table, subscribes to the action view model's two result signals and then
 * asks for the pockets; the rows are read from that model rather than from a copy kept here. A tap
 * starts an add, whose answer comes back through added and either reaches the delegate or is shown
 * as a failure. Two flags, one for an add under way and one for a finished add, decide whether a
 * tap counts.
 */
#include "detail/tablet/NovelAddCollectViewController.h"

#include "detail/tablet/NovelDetailActionViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Label.h"
#include "platform/TableViewCell.h"
#include "shell/LocaleService.h"

using namespace UIViewControllerHudTips;

NovelAddCollectViewController::NovelAddCollectViewController(QObject *parent) : NovelDetailPopupDialog(kSize, parent)
{
}

void NovelAddCollectViewController::viewDidLoad()
{
    NovelDetailPopupDialog::viewDidLoad();
    titleLabel()->setText(localText("收藏到以下分类"));
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, Palette::popupCancel);
    m_tableView = new platform::TableView;
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorColor(Qt::transparent);
    m_tableView->registerClass<platform::TableViewCell>(cellIdentifier);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    NovelDetailActionViewModel *model = novelDetailActionViewModel();
    // A weak pointer, so an answer that arrives after the dialog is destroyed is dropped.
    QPointer<NovelAddCollectViewController> self(this);
    keep(model->loadPocketSignal().subscribe([self](const QString &text) {
        if (self)
            self->pocketsLoaded(text);
    }));
    keep(model->addToPocketSignal().subscribe([self](const QString &text) {
        if (self)
            self->added(text);
    }));
    // Must come after both subscriptions: stored pockets can answer during this very call, and the
    // answer would otherwise be missed.
    model->loadPockets();
}

void NovelAddCollectViewController::layoutDialog(QSizeF size)
{
    const qreal buttonTop = size.height() - 50;
    // With the dialog's height of 330 the button starts at 280 and the table is 224 high.
    m_tableView->setFrame(QRectF(0, TabletPopupMetrics::kContentTop, size.width(), buttonTop - 56));
    constexpr qreal margin = TabletPopupMetrics::kMargin;
    m_cancelBtn->setFrame(QRectF(margin, buttonTop, size.width() - 2 * margin, TabletPopupMetrics::kButtonHeight));
}

void NovelAddCollectViewController::pocketsLoaded(const QString &text)
{
    hud_hide(this);
    if (text == QStringLiteral("200")) {
        // The stored pockets answer inside viewDidLoad: the table fills once that is over.
        QPointer<NovelAddCollectViewController> self(this);
        platform::Dispatch::mainAsync(this, [self] {
            if (self)
                self->m_tableView->reloadData();
        });
        return;
    }
    showFailure(text);
}

void NovelAddCollectViewController::btnPress(platform::Button *sender)
{
    // Only tags other than SureTag are passed on, so the cancel button's tag reaches the delegate
    // as the code.
    if (!sender || sender->tag() == SureTag)
        return;
    if (m_delegate)
        m_delegate->novelAddCollectViewControllerDelegateCollect(sender->tag());
}

void NovelAddCollectViewController::addPocketNovelToServer(qint64 pocketId, qint64)
{
    // Set before the request goes out, since added ignores an answer while this flag is false.
    m_adding = true;
    hud_show(this);
    novelDetailActionViewModel()->addToPocket(pocketId);
}

void NovelAddCollectViewController::added(const QString &text)
{
    // Drops results that belong to no add started here.
    if (!m_adding)
        return;
    // Cleared for success and failure alike, so after a failure the user can tap a pocket again.
    m_adding = false;
    hud_hide(this);
    // Adding reports success as "201", whereas loading the pockets reports it as "200".
    if (text == QStringLiteral("201")) {
        // Not reset afterwards: this dialog accepts no second add.
        m_added = true;
        if (m_delegate)
            m_delegate->novelAddCollectViewControllerDelegateCollect(1);
        return;
    }
    showFailure(text);
}

int NovelAddCollectViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(novelDetailActionViewModel()->pocketList().size());
}

platform::TableViewCell *NovelAddCollectViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                              const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = tableView->dequeueReusableCell(cellIdentifier, indexPath);
    // Cells are reused, so the styling is applied again on each request.
    cell->textLabel()->setTextColor(Qt::white);
    cell->textLabel()->setFont(AppFont::hyQiHei(15));
    const QList<Pocket> pockets = novelDetailActionViewModel()->pocketList();
    // The list is fetched anew here and may differ from the one that gave the row count, hence the
    // bounds check.
    if (indexPath.row < pockets.size())
        cell->textLabel()->setText(localText(pockets.at(indexPath.row).name));
    // Clear on the dark dialog, and unmarked by a tap: the tip that follows tells the result.
    cell->setBackgroundColor(Qt::transparent);
    cell->contentView()->setBackgroundColor(Qt::transparent);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    return cell;
}

qreal NovelAddCollectViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

void NovelAddCollectViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                            const platform::IndexPath &indexPath)
{
    // Runs before the checks below, so the row is released even when the tap is ignored.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const QList<Pocket> pockets = novelDetailActionViewModel()->pocketList();
    // One add at a time; none after the novel was added.
    if (m_adding || m_added || indexPath.row >= pockets.size())
        return;
    addPocketNovelToServer(pockets.at(indexPath.row).pocketId, novelId());
}
