/*
 * Runs the page that lists the pockets of a shared pocket model and lets a row be renamed, added
 * or deleted. The model is held weakly and its list is read afresh for the counts and the rows, so
 * the page follows the model and keeps no copy. Taps in a row come back through cellAction, which
 * remembers the edited row, and doTypeFinish sends that row's name to the model. Answers return
 * through two signals subscribed in viewDidLoad: one redraws the table and the head labels, the
 * other closes the progress hint and, on "200", ends the edit.
 */
#include "BookShelf/screens/BookShelfTypeEditViewController.h"

#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "BookShelf/screens/BookTypeViewCell.h"
#include "BookShelf/screens/ShelfLook.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"

namespace {

// Laid by buidAttributedString over the grey text, so that the counts stand out in the head labels
// and in the rows.
const QColor kCountColour(255, 157, 48);

} // namespace

// The constructor is private, so pages are made here. The caller gets a bare new object and has to
// push it or delete it. The shared model becomes a weak pointer, so an open page does not keep the
// model alive.
BookShelfTypeEditViewController *
BookShelfTypeEditViewController::instanceWithViewModel(const std::shared_ptr<BookShelfPocketTypeViewModel> &viewModel)
{
    return new BookShelfTypeEditViewController(viewModel);
}

BookShelfTypeEditViewController::BookShelfTypeEditViewController(std::weak_ptr<BookShelfPocketTypeViewModel> viewModel)
    : m_bookShelfPocketTypeViewModel(std::move(viewModel))
{
    setTitle(localText("分类管理"));
    setHidesBottomBarWhenPushed(true);
}

// Ends the signal subscriptions and the notification observers, whose callbacks would otherwise
// stay registered for a page that is gone.
BookShelfTypeEditViewController::~BookShelfTypeEditViewController()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Locks the weak model for one call only. Once the model is gone the list is empty, which leaves
// the page with the new-pocket row alone and zero counts.
QList<Pocket> BookShelfTypeEditViewController::pockets() const
{
    const std::shared_ptr<BookShelfPocketTypeViewModel> model = m_bookShelfPocketTypeViewModel.lock();
    return model ? model->pocketTypeList() : QList<Pocket>{};
}

void BookShelfTypeEditViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    navView()->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));
    // The table is added straight to view() and placed by viewDidLayoutSubviews, so the base's
    // content view has no part in this page.
    contentView()->hide();
    // Set here as well as in viewDidAppear, so that a list arriving between loading and appearing
    // is still drawn.
    m_canReloadUI = true;
    addLeftBarPopButtonItem();
    addRightBarTextButtonItem(localText("保存"));
    navRightBtn()->setTitle(localText("保存"), platform::Button::State::Highlighted);
    navRightBtn()->setTitleColor(Qt::white);
    navRightBtn()->setTitleFont(ShelfLook::font(16));
    navTitleLabel()->setFont(ShelfLook::font(17));
    navTitleLabel()->setTextColor(Qt::white);
    navTitleLabel()->setText(localText("分类管理"));

    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain, view());
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->registerClass<BookTypeViewCell>(BookTypeViewCell::kReuseIdentifier);
    m_tableView->setTableFooterView(new platform::View(QRectF(0, 0, 1, 1)));
    m_tableView->setSectionHeaderHeight(hairline());
    m_tableView->setSectionFooterHeight(hairline());
    m_headView = new platform::View(QRectF(0, 0, view()->frame().width(), 60));
    m_headView->setBackgroundColor(Palette::screenGrey);
    m_headTypeCountLabel = new platform::Label(m_headView);
    m_headCollectionCountLabel = new platform::Label(m_headView);
    m_tableView->setTableHeaderView(m_headView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    // The callbacks below hold this guarded pointer and test it first; it turns null with the
    // page, so a late signal or notification does nothing.
    QPointer<BookShelfTypeEditViewController> self(this);
    if (const std::shared_ptr<BookShelfPocketTypeViewModel> model = m_bookShelfPocketTypeViewModel.lock()) {
        // Reloads that arrive while the page is covered or leaving are dropped: m_canReloadUI is
        // false from viewWillDisappear until the next viewDidAppear.
        m_subscriptions << model->reloadPocketTypeListSignal()
                               .subscribe([self](const QVariant &) {
                                   if (!self || !self->m_canReloadUI)
                                       return;
                                   // The edited row stays the edited row: its redrawn face
                                   // drops what was typed, and "保存" sends what it holds now.
                                   self->m_tableView->reloadData();
                                   self->setHeadLabelText();
                               })
                               .disposedWith(this);
        // The outcome of a write arrives here as a text status. "200" lets go of the edited row.
        // Another non-empty status is shown as a tip and the row is kept, so "保存" can send it
        // again. An empty status only closes the hint.
        m_subscriptions << model->interfaceResultSignal()
                               .subscribe([self](const QString &status) {
                                   if (!self)
                                       return;
                                   UIViewControllerHudTips::hud_hide(self);
                                   if (status == QStringLiteral("200"))
                                       self->m_editorBookTypeCell = nullptr;
                                   else if (!status.isEmpty())
                                       UIViewControllerHudTips::hud_showTips(self, localText(status), 1.5);
                               })
                               .disposedWith(this);
    }
    setHeadLabelText();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::Keyboard::willShowNotification, [self](const platform::Notification &) {
        if (self)
            self->keyboardWillShow();
    });
    center.addObserver(this, platform::Keyboard::willHideNotification, [self](const platform::Notification &) {
        if (self)
            self->keyboardWillHide();
    });
    // The table and the labels were made without frames; this call places them at once instead of
    // waiting for the next layout pass.
    viewDidLayoutSubviews();
}

void BookShelfTypeEditViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // A layout pass may come before viewDidLoad has made the table, and then there is nothing to
    // place.
    if (!m_tableView)
        return;
    const QRectF box = view()->bounds();
    // Without qMax a view shorter than the bar would give a negative height: a box of height 0
    // would come out as minus naviH.
    m_tableView->setFrame(QRectF(0, naviH, box.width(), qMax(0.0, box.height() - naviH)));
    m_headView->setFrame(QRectF(0, 0, box.width(), 60));
    m_headTypeCountLabel->setFrame(QRectF(15, 8, box.width() - 30, 22));
    m_headCollectionCountLabel->setFrame(QRectF(15, 32, box.width() - 30, 22));
}

void BookShelfTypeEditViewController::viewDidAppear(bool animated)
{
    ZRBaseViewController::viewDidAppear(animated);
    m_canReloadUI = true;
}

void BookShelfTypeEditViewController::viewWillDisappear(bool animated)
{
    ZRBaseViewController::viewWillDisappear(animated);
    m_canReloadUI = false;
}

// Font and grey are given to the whole text first and the orange is added over the range
// afterwards. The range counts characters of the finished text, so callers must measure after
// localizing and filling in the numbers.
platform::AttributedString BookShelfTypeEditViewController::buidAttributedString(const QString &text, int start, int length,
                                                                                 qreal fontSize)
{
    platform::AttributedString result(text,
                                      platform::TextAttributes{ShelfLook::font(fontSize), Palette::textGrey, {}, {}, {}, {}});
    result.addAttributes(start, length, platform::TextAttributes{{}, kCountColour, {}, {}, {}, {}});
    return result;
}

void BookShelfTypeEditViewController::setHeadLabelText()
{
    const QList<Pocket> list = pockets();
    // Two entries of the list do not count as pockets here: a list of 5 shows 3. qMax keeps an
    // empty list from showing -2.
    const QString typeCount = QString::number(qMax(0, int(list.size()) - 2));
    const QString types = localText("分类数量：%1/6").arg(typeCount);
    // The 5 is the number of characters before the count in "分类数量：", colon included, and "收藏总数："
    // below has the same length. If either wording changes length, the orange slips off the
    // number.
    m_headTypeCountLabel->setAttributedText(buidAttributedString(types, 5, int(typeCount.size()), 14));
    qint64 total = 0;
    for (const Pocket &pocket : list) {
        // Pockets with an id below 1 stay out of the total: counts of 10 for id 0, 4 for id 1 and
        // 7 for id 2 give 11.
        if (pocket.pocketId >= 1)
            total += pocket.count;
    }
    const QString totalText = QString::number(total);
    const QString favourites = localText("收藏总数：%1/360").arg(totalText);
    m_headCollectionCountLabel->setAttributedText(buidAttributedString(favourites, 5, int(totalText.size()), 14));
}

// While the list has fewer than kMaxEntries (8) entries, one more row offers a new pocket: 5
// entries give 6 rows, 8 entries give 8. Less the two entries that setHeadLabelText leaves out,
// the limit comes to the 6 pockets shown in the head.
int BookShelfTypeEditViewController::numberOfRowsInSection(platform::TableView *, int)
{
    const int entries = int(pockets().size());
    return entries + (entries < kMaxEntries ? 1 : 0);
}

qreal BookShelfTypeEditViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

// Gives null before the table exists and also when the table has no cell of this type for the row,
// so callers must test the result.
BookTypeViewCell *BookShelfTypeEditViewController::cellAt(int row) const
{
    return m_tableView ? dynamic_cast<BookTypeViewCell *>(m_tableView->cellForRowAtIndexPath({0, row})) : nullptr;
}

platform::TableViewCell *BookShelfTypeEditViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                const platform::IndexPath &indexPath)
{
    // The static_cast rests on viewDidLoad having registered BookTypeViewCell under this
    // identifier; the two must change together.
    auto *cell = static_cast<BookTypeViewCell *>(tableView->dequeueReusableCell(BookTypeViewCell::kReuseIdentifier, indexPath));
    cell->setBackgroundColor(Qt::white);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->typeNameTextField()->setTextColor(Palette::textGrey);
    cell->typeNameLabel()->setTextColor(Palette::textGrey);
    const QList<Pocket> list = pockets();
    const int row = indexPath.row;
    cell->setTypeMode(1);
    // keyboardWillShow reads this number back from the edited cell to work out how far to scroll.
    cell->setCurrentRow(row);
    QPointer<BookShelfTypeEditViewController> self(this);
    cell->setBlock([self](BookTypeViewCell *sender, int action, const std::optional<Pocket> &pocket) {
        if (self)
            self->cellAction(sender, action, pocket);
    });
    // The row past the last pocket is the new-pocket row. It carries no pocket, and doTypeFinish
    // takes that as the sign to create instead of rename.
    if (row >= list.size()) {
        cell->setPocket(std::nullopt);
        cell->contanerView1()->show();
        cell->nomarlTypeNameLabel()->show();
        cell->nomarlTypeNameLabel()->setText(localText("+ 新建分类"));
        cell->nomarlTypeNameLabel()->setTextColor(Palette::orange);
        return cell;
    }
    const Pocket &pocket = list.at(row);
    cell->setPocket(pocket);
    cell->contanerView2()->setBackgroundColor(Qt::white);
    // A reused cell may still show the face of another row, so both branches set the plain label
    // and the first container explicitly, one shown and the other hidden.
    if (BookShelfPocketTypeViewModel::isEditable(pocket)) {
        cell->nomarlTypeNameLabel()->hide();
        cell->contanerView1()->show();
        const QString count = QStringLiteral("   %1 ").arg(pocket.count);
        const QString text = pocket.name + count + QStringLiteral("/ 60");
        // The orange covers the count with its blanks: for a pocket "ab" holding 12 the text is
        // "ab   12 / 60", and the range starts at 2 and runs for 6 characters.
        cell->typeNameLabel()->setAttributedText(buidAttributedString(text, int(pocket.name.size()), int(count.size()), 16));
        cell->typeNameTextField()->setText(pocket.name);
    } else {
        cell->nomarlTypeNameLabel()->show();
        cell->nomarlTypeNameLabel()->setText(localText(pocket.name));
        cell->nomarlTypeNameLabel()->setTextColor(QColor(170, 170, 170));
        cell->contanerView1()->hide();
    }
    // Deleting is offered from id 2 upwards; pockets 0 and 1 get no button.
    cell->deleteBtn()->setVisible(pocket.pocketId > 1);
    return cell;
}

void BookShelfTypeEditViewController::cellAction(BookTypeViewCell *cell, int action, const std::optional<Pocket> &pocket)
{
    switch (action) {
    case BookTypeViewCell::StartCreate:
    case BookTypeViewCell::StartRename:
        // Closes the row edited before, so that two rows are not typed in at once. The comparison
        // keeps a second tap in the same row from closing it.
        if (m_editorBookTypeCell && m_editorBookTypeCell != cell)
            m_editorBookTypeCell->exitInputView();
        // Set before the keyboard is asked for, because keyboardWillShow looks at this pointer to
        // find the row it has to keep in sight.
        m_editorBookTypeCell = cell;
        cell->typeNameTextField()->becomeFirstResponder();
        break;
    case BookTypeViewCell::AskDelete: {
        if (!pocket)
            return;
        m_editorBookTypeCell = cell;
        QPointer<BookShelfTypeEditViewController> self(this);
        // Copied because the alert is answered after this method has returned, when the optional
        // passed in may no longer exist.
        const Pocket target = *pocket;
        platform::AlertView *alert = platform::AlertView::alert(QString(), localText("确定删除 %1?").arg(pocket->name),
                                                                localText("取消"), {localText("确定")});
        // Only button 1, the confirming one, deletes. The hint put up here stays until
        // interfaceResultSignal closes it.
        alert->setHandler([self, target](platform::AlertView *, int buttonIndex) {
            if (!self || buttonIndex != 1)
                return;
            UIViewControllerHudTips::hud_showMessage(self, localText("正在删除..."));
            if (const auto model = self->m_bookShelfPocketTypeViewModel.lock())
                model->removePocket(target);
        });
        alert->show();
        break;
    }
    case BookTypeViewCell::CancelTyping:
        // With the mark cleared, a later "保存" finds no edited row and only redraws the table.
        m_editorBookTypeCell = nullptr;
        cell->exitInputView();
        break;
    default: break;
    }
}

void BookShelfTypeEditViewController::navBarRightBtnOnClicked(platform::Button *)
{
    doTypeFinish();
    navRightBtn()->setTitle(localText("保存"));
    navRightBtn()->setTitle(localText("保存"), platform::Button::State::Highlighted);
}

// Takes one of three ways: no edited row redraws the table, an empty name reads the list again,
// and a typed name is sent as a rename or a new pocket. The edited row is not let go here; that
// waits for the "200" status.
void BookShelfTypeEditViewController::doTypeFinish()
{
    // A row whose deletion was asked and not done counts as edited: its name goes again.
    BookTypeViewCell *cell = m_editorBookTypeCell;
    if (!cell) {
        m_tableView->reloadData();
        return;
    }
    // Tested before the hint goes up, since without a model no result would come back to close it.
    const std::shared_ptr<BookShelfPocketTypeViewModel> model = m_bookShelfPocketTypeViewModel.lock();
    if (!model)
        return;
    const QString name = cell->typeNameTextField()->text();
    if (name.isEmpty()) {
        // Nothing to send: reading the list again redraws the rows, which drops the edit.
        model->loadPocketTypeList();
        return;
    }
    cell->typeNameTextField()->resignFirstResponder();
    UIViewControllerHudTips::hud_showMessage(this, localText("正在提交..."));
    if (cell->pocket())
        model->modifyPocket(*cell->pocket(), name);
    else
        model->createPocket(name);
}

void BookShelfTypeEditViewController::keyboardWillShow()
{
    if (platform::Device::isTablet() || !m_editorBookTypeCell)
        return;
    const qint64 row = m_editorBookTypeCell->currentRow();
    if (row < 2)
        return;
    // Scrolls so that the edited row stays clear of the keyboard: row 3 gives 3 * 50 - 100 = 50,
    // while row 7 gives 250 and is held at 216. Rows 0 and 1 would come out negative and have
    // already returned above.
    const qreal offset = qMin(216.0, row * kRowHeight - 100);
    m_tableView->setContentOffset(QPointF(m_tableView->contentOffset().x(), offset), true);
}

// Goes back to the top whichever row was edited, and leaves the sideways offset alone.
void BookShelfTypeEditViewController::keyboardWillHide()
{
    if (platform::Device::isTablet())
        return;
    m_tableView->setContentOffset(QPointF(m_tableView->contentOffset().x(), 0), true);
}
