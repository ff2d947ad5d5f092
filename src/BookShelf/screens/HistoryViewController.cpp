/*
 * Shows a list of novels, either from the reading history or from an installed download source,
 * and lets the user open or delete them. reload() fills the row list from the source that m_type
 * picks, and the table then asks the controller for cells built from that list. A tap on a row
 * opens the novel, or in edit mode adds it to or takes it from a second list of selected novels.
 * setEditor() is the one place where the button title, the selection, the bottom bar and the rows
 * change together, and reload() ends by leaving edit mode through it. A tap on the bottom bar goes
 * to tapAction(), which deletes the selection and reloads, or selects every row.
 */
#include "BookShelf/screens/HistoryViewController.h"

#include "BookShelf/HistoryService.h"
#include "BookShelf/screens/ShelfLook.h"
#include "foundation/bars/BarButtons.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Novel.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

#include <QMouseEvent>
#include <QPointer>

namespace {

// One pair of functions shared by all the controllers, built on first use, so the source can be
// installed before any page exists. Until setDownloadHistory() is called both members are empty
// and have to be tested before a call.
HistoryViewController::DownloadHistory &downloadHistory()
{
    static HistoryViewController::DownloadHistory history;
    return history;
}

// The edit mode's bottom bar: where a tap lands decides what it does.
class TapBar : public platform::View {
public:
    explicit TapBar(std::function<void(qreal x)> onTap, QWidget *parent) : platform::View(parent), m_onTap(std::move(onTap))
    {
    }

protected:
    // Accepting the press makes this widget the one that gets the matching release; a press left
    // unaccepted would go on to the parent widget.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // The release arrives here even when the pointer has left the bar, so a press that slides
        // off before letting go does nothing.
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap(event->position().x());
    }

private:
    std::function<void(qreal x)> m_onTap;
};

QImage defaultCover()
{
    return platform::imageNamed(QStringLiteral("book_cover_def.png"));
}

} // namespace

// Builds the row's views once; the texts, cover and novel are filled in later by the table's data
// source.
HistoryTableViewCell::HistoryTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent)
{
    platform::View *content = contentView();
    m_seleteImage = new platform::ImageView(content);
    m_noveCover = new platform::ImageView(content);
    m_noveCover->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_novelName = new platform::Label(content);
    m_novelName->setFont(ShelfLook::font(16));
    m_novelName->setTextColor(Palette::textDark);
    m_novelTypeName = new platform::Label(content);
    m_novelTypeName->setFont(ShelfLook::font(13));
    m_novelTypeName->setTextColor(Palette::grey(130));
    m_novelTime = new platform::Label(content);
    m_novelTime->setFont(ShelfLook::font(13));
    m_novelTime->setTextColor(Palette::grey(130));
    m_disclosure = new platform::Label(content);
    m_disclosure->setText(QStringLiteral("›"));
    m_disclosure->setFont(ShelfLook::font(22));
    m_disclosure->setTextColor(Palette::rowChevron);
    m_disclosure->setTextAlignment(Qt::AlignCenter);
    m_disclosure->hide();
    // Has to come last: it touches the labels and images and, through setEditOn(false), runs
    // layoutSubviews(), which places every view made above. It also gives a new cell the same
    // blank state as a reused one.
    prepareForReuse();
}

// Places the views from the left, with the selection mark pushing the rest aside in edit mode.
// With a width of 400 and no disclosure mark, the cover starts at 10 and the text at 76, 314 wide;
// in edit mode the mark takes 12 plus a gap of 10, so they start at 32 and 98 and the text is 292
// wide.
void HistoryTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    const qreal h = frame().height();
    const qreal left = 10 + (m_seleteWidth > 0 ? m_seleteWidth + 10 : 0);
    m_seleteImage->setFrame(QRectF(10, (h - m_seleteWidth) / 2, m_seleteWidth, m_seleteWidth));
    m_seleteImage->setVisible(m_seleteWidth > 0);
    m_noveCover->setFrame(QRectF(left, 8, 56, h - 16));
    const qreal textLeft = left + 66;
    constexpr qreal kDisclosureWidth = 30;
    // isHidden() tells whether the mark itself was switched off, while isVisible() would also be
    // false as long as a parent is not on screen. With the mark on, the text ends 30 before the
    // right edge instead of 10.
    const qreal right = m_disclosure->isHidden() ? 10 : kDisclosureWidth;
    // A row narrower than its fixed parts gets text of zero width rather than a negative one.
    const qreal textWidth = qMax(0.0, w - textLeft - right);
    m_disclosure->setFrame(QRectF(w - kDisclosureWidth, 0, kDisclosureWidth - 8, h));
    m_novelName->setFrame(QRectF(textLeft, 12, textWidth, 22));
    m_novelTypeName->setFrame(QRectF(textLeft, 38, textWidth, 18));
    m_novelTime->setFrame(QRectF(textLeft, 60, textWidth, 18));
}

// The mark's width stands for the mode in layoutSubviews(): 0 hides the mark and closes its gap.
// The layout is run at once because the cell's own frame has not changed.
void HistoryTableViewCell::setEditOn(bool on)
{
    m_onEditor = on;
    m_seleteWidth = on ? 12 : 0;
    layoutSubviews();
}

// Changes only this cell's flag and picture. The controller's list of selected novels is kept
// separately, so a caller has to update both.
void HistoryTableViewCell::setSelectedNovel(bool selected)
{
    m_onSelected = selected;
    m_seleteImage->setImage(
        platform::imageNamed(selected ? QStringLiteral("msg_select_on.png") : QStringLiteral("msg_select_off.png")));
}

// Shares ownership of the novel, so a tap can still use it until the cell is reset or given
// another.
void HistoryTableViewCell::setNovel(const std::shared_ptr<Novel> &novel)
{
    m_novel = novel;
}

void HistoryTableViewCell::setShowsDisclosure(bool shows)
{
    m_disclosure->setVisible(shows);
    layoutSubviews();
}

// Returns the cell to a blank row outside edit mode with no novel. The disclosure mark is left as
// it was, since it belongs to the kind of table rather than to one row.
void HistoryTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_seleteImage->setImage(platform::imageNamed(QStringLiteral("msg_select_off.png")));
    // The previous row's load is cancelled before the default cover goes in; a picture arriving
    // late would otherwise appear on the wrong novel.
    CoverImageLoader::cancel(m_noveCover);
    m_noveCover->setImage(defaultCover());
    for (platform::Label *label : {m_novelName, m_novelTypeName, m_novelTime})
        label->setText(QString());
    setEditOn(false);
    m_onSelected = false;
    m_novel.reset();
}

// Makes a new controller on each call, with no parent, so pages share no rows or selection and the
// caller takes charge of the object.
HistoryViewController *HistoryViewController::instance()
{
    return new HistoryViewController;
}

HistoryViewController::HistoryViewController(QObject *parent) : platform::ViewController(parent)
{
    // Set at construction because it has to be in place before the page is pushed.
    setHidesBottomBarWhenPushed(true);
}

// Replaces both functions together. An open page keeps its rows until its next reload().
void HistoryViewController::setDownloadHistory(DownloadHistory history)
{
    downloadHistory() = std::move(history);
}

void HistoryViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    m_menuView = new platform::View(view());
    m_menuView->setBackgroundColor(QBrush(platform::imageNamed(
        platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png"))));
    m_titleLabel = new platform::Label(m_menuView);
    m_titleLabel->setFont(ShelfLook::font(17));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    // The title is chosen once, here, so setType() belongs before the view loads; a later change
    // would alter what reload() lists but not this text.
    m_titleLabel->setText(localText(m_type == 0 ? "我的阅读记录" : "下载缓存"));
    setTitle(m_titleLabel->text());
    m_backBtn = new platform::Button(m_menuView);
    m_backBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    m_backBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    connect(m_backBtn, &platform::Button::touchUpInside, this, [this] { exitVC(); });
    m_editoBtn = new platform::Button(m_menuView);
    m_editoBtn->setTitleFont(ShelfLook::font(16));
    m_editoBtn->setTitleColor(Qt::white);
    m_editoBtn->setTitle(localText("编辑"));
    connect(m_editoBtn, &platform::Button::touchUpInside, this, [this] { changeEditor(); });

    m_mytableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain, view());
    m_mytableView->setBackgroundColor(Qt::white);
    m_mytableView->registerClass<HistoryTableViewCell>(HistoryTableViewCell::kReuseIdentifier);
    m_mytableView->setDataSource(this);
    m_mytableView->setDelegate(this);

    // The bar holds this function for as long as it lives, so it keeps a pointer that turns null
    // when the controller is destroyed instead of a plain one.
    QPointer<HistoryViewController> self(this);
    m_containerView = new TapBar(
        [self](qreal x) {
            if (self)
                self->tapAction(x);
        },
        view());
    m_containerView->setBackgroundColor(QColor(250, 250, 250));
    m_containerView->layer()->setBorderColor(Palette::hairline);
    m_containerView->layer()->setBorderWidth(hairline());
    m_seleteLabel = new platform::Label(m_containerView);
    m_deleteLabel = new platform::Label(m_containerView);
    for (platform::Label *label : {m_seleteLabel, m_deleteLabel}) {
        label->setFont(ShelfLook::font(17));
        label->setTextAlignment(Qt::AlignCenter);
        // Without this the labels, which cover the whole bar, could take the taps themselves, and
        // the bar needs them to get x in its own coordinates.
        label->setUserInteractionEnabled(false);
    }
    m_seleteLabel->setTextColor(Palette::textGrey);
    m_deleteLabel->setTextColor(Palette::deleteRed);
    m_seleteLabel->setText(localText("全选"));
    m_deleteLabel->setText(localText("删除"));
    // Start below the screen's edge, so the layout that follows puts the bar out of sight.
    m_containerViewConstraint = -kBottomBarHeight;
    viewDidLayoutSubviews();
    // Comes after all the views are made, because it sets the edit button's title, moves the
    // bottom bar and redraws the table.
    reload();
}

void HistoryViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void HistoryViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    // The views exist only once viewDidLoad() has made them; before that there is nothing to
    // place.
    if (!m_menuView)
        return;
    const QRectF box = view()->bounds();
    m_menuView->setFrame(QRectF(0, 0, box.width(), kBarHeight));
    m_titleLabel->setFrame(QRectF(60, 20, qMax(0.0, box.width() - 120), 44));
    m_backBtn->setFrame(BarButtons::left());
    m_editoBtn->setFrame(BarButtons::right(box.width()));
    m_mytableView->setFrame(QRectF(0, kBarHeight, box.width(), qMax(0.0, box.height() - kBarHeight)));
    // A change of size puts the bar straight at its new place, in or out of sight according to
    // m_containerViewConstraint.
    placeBottomBar(false);
}

// The constraint is the distance of the bar's bottom edge above the view's bottom edge. In a view
// 800 high, 0 puts the bar at y 756, fully in sight, and -44 puts it at y 800, just below the
// view.
void HistoryViewController::placeBottomBar(bool animated)
{
    const QRectF box = view()->bounds();
    const QRectF frame(0, box.height() - kBottomBarHeight - m_containerViewConstraint, box.width(), kBottomBarHeight);
    m_seleteLabel->setFrame(QRectF(0, 0, box.width() / 2, kBottomBarHeight));
    m_deleteLabel->setFrame(QRectF(box.width() / 2, 0, box.width() / 2, kBottomBarHeight));
    // The table reaches down to the bottom of the view, so the bar has to be stacked above it to
    // be seen.
    m_containerView->raise();
    if (animated)
        platform::Animation(0.5).frame(m_containerView, frame).start();
    else
        m_containerView->setFrame(frame);
}

// Reads the rows afresh and drops the selection, which could name novels that are no longer
// listed. An uninstalled download source gives an empty list.
void HistoryViewController::reload()
{
    m_novelList.removeAllObjects();
    m_seleteNovelList.removeAllObjects();
    const QList<std::shared_ptr<Novel>> novels = m_type == 0 ? HistoryService::sharedInstance().listHistory()
                                                             : (downloadHistory().list ? downloadHistory().list()
                                                                                       : QList<std::shared_ptr<Novel>>{});
    for (const std::shared_ptr<Novel> &novel : novels)
        m_novelList.addObject(novel);
    setEditor(false);
}

void HistoryViewController::setEditor(bool on)
{
    m_onEditor = on;
    if (!on) {
        m_editoBtn->setTitle(localText("编辑"));
        // Leaving edit mode forgets the selection, so the next time starts with nothing marked.
        m_seleteNovelList.removeAllObjects();
    }
    m_containerViewConstraint = on ? 0 : -kBottomBarHeight;
    placeBottomBar(true);
    // Each row gets its edit state and mark in cellForRowAtIndexPath(), so the rows have to be
    // asked for again.
    m_mytableView->reloadData();
}

void HistoryViewController::changeEditor()
{
    setEditor(!m_onEditor);
}

void HistoryViewController::exitVC()
{
    if (platform::NavigationController *stack = navigationController())
        stack->popViewController(true);
}

// Compares ids rather than pointers, so two objects for the same novel count as one.
bool HistoryViewController::isSelected(qint64 novelId) const
{
    for (const std::shared_ptr<Novel> &novel : m_seleteNovelList.allObjects()) {
        if (novel->novelId == novelId)
            return true;
    }
    return false;
}

// The check keeps a novel from being in the selection twice; a null novel is ignored.
void HistoryViewController::addSeleteNovel(const std::shared_ptr<Novel> &novel)
{
    if (novel && !isSelected(novel->novelId))
        m_seleteNovelList.addObject(novel);
}

void HistoryViewController::removeSeleteNovel(const std::shared_ptr<Novel> &novel)
{
    if (!novel)
        return;
    for (const std::shared_ptr<Novel> &selected : m_seleteNovelList.allObjects()) {
        if (selected->novelId == novel->novelId)
            m_seleteNovelList.removeObject(selected);
    }
}

// The exact middle counts as the left half: on a bar 400 wide, 200 selects all and 201 deletes.
void HistoryViewController::tapAction(qreal x)
{
    if (x > m_containerView->frame().width() / 2) {
        const QList<std::shared_ptr<Novel>> selected = m_seleteNovelList.allObjects();
        // With nothing selected the page stays in edit mode and only shows a tip.
        if (selected.isEmpty()) {
            UIViewControllerHudTips::hud_showNormalTips(this, localText("请选择要删除的小说"));
            return;
        }
        if (m_type == 0)
            HistoryService::sharedInstance().deleteHistory(selected);
        else if (downloadHistory().remove)
            downloadHistory().remove(selected);
        // Reads the list back from the store instead of removing rows here, and ends edit mode on
        // the way.
        reload();
        return;
    }
    // Emptied first, because the novels are added below without the duplicate check of
    // addSeleteNovel(). A second tap leaves all of them selected; it does not clear them.
    m_seleteNovelList.removeAllObjects();
    for (const std::shared_ptr<Novel> &novel : m_novelList.allObjects())
        m_seleteNovelList.addObject(novel);
    m_mytableView->reloadData();
}

HistoryTableViewCell *HistoryViewController::cellAt(int row) const
{
    return m_mytableView ? dynamic_cast<HistoryTableViewCell *>(m_mytableView->cellForRowAtIndexPath({0, row})) : nullptr;
}

int HistoryViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_novelList.count());
}

qreal HistoryViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return HistoryTableViewCell::kRowHeight;
}

platform::TableViewCell *HistoryViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                      const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<HistoryTableViewCell *>(
        tableView->dequeueReusableCell(HistoryTableViewCell::kReuseIdentifier, indexPath));
    const std::shared_ptr<Novel> novel = m_novelList.objectAtIndex(indexPath.row);
    if (!novel)
        return cell;
    if (!novel->novelCover.isEmpty())
        CoverImageLoader::load(cell->noveCover(), novel->novelCover, defaultCover());
    else
        cell->noveCover()->setImage(defaultCover());
    cell->novelName()->setText(localText(novel->novelName));
    // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
    // inside an author's name stays as it is.
    cell->novelTypeName()->setText(localText(QStringLiteral("%1 / %2").arg(novel->authorName, novel->typeName)));
    // The day is that of the device's time zone, without the year: a reading at 23:30 UTC on 31
    // December shows as "01-01阅读" at UTC+8.
    cell->novelTime()->setText(
        localText(QStringLiteral("%1阅读").arg(novel->readingTime.toLocalTime().toString(QStringLiteral("MM-dd")))));
    cell->setEditOn(m_onEditor);
    cell->setNovel(novel);
    // The mark comes from the selection list and not from the cell, so a selected row that scrolls
    // away and returns is still marked.
    cell->setSelectedNovel(isSelected(novel->novelId));
    return cell;
}

void HistoryViewController::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<HistoryTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath));
    tableView->deselectRowAtIndexPath(indexPath, false);
    // A cell without a novel has nothing to open or select.
    if (!cell || !cell->novel())
        return;
    if (m_onEditor) {
        if (cell->onSelected())
            removeSeleteNovel(cell->novel());
        else
            addSeleteNovel(cell->novel());
        // Follows the change to the list, keeping the cell's flag in step: a marked row is removed
        // from the selection above and then unmarked here. Only this cell is redrawn, not the
        // table.
        cell->setSelectedNovel(!cell->onSelected());
        return;
    }
    AppService::toReadNovel(cell->novel(), this);
}
