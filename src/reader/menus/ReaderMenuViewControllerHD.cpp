/*
 * Adapts the phone menu to the tablet by overriding what its buttons open. Settings go into the
 * inherited board slot, while the catalogue and the comments become panels laid over the whole
 * view. Guarded pointers to the two panels serve as the record of what is open: a set pointer
 * blocks a second opening, and the close methods clear it before the panel is deleted. Both panels
 * go through layOver when they open, and are resized and raised again with the menu.
 */
#include "reader/menus/ReaderMenuViewControllerHD.h"

#include "platform/View.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "reader/menus/BottomActionMenuView.h"
#include "reader/menus/ReaderSettingMenuViewController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"

ReaderMenuViewControllerHD *ReaderMenuViewControllerHD::instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel)
{
    return new ReaderMenuViewControllerHD(std::move(viewModel));
}

ReaderMenuViewControllerHD::ReaderMenuViewControllerHD(std::shared_ptr<ReaderViewModel> viewModel)
    : ReaderMenuViewController(std::move(viewModel))
{
}

// A guarded pointer reads null once its panel has gone, and deleting null does nothing. This body
// runs before the base class is destroyed, so the panels go while the menu's shared state still
// exists.
ReaderMenuViewControllerHD::~ReaderMenuViewControllerHD()
{
    // The panels are no children of the menu: they go with it.
    delete m_categoryMainVC.data();
    delete m_simpleCmtVC.data();
}

BottomActionMenuBar *ReaderMenuViewControllerHD::makeBottomBar(QWidget *parent)
{
    return new BottomActionMenuViewHD(readerViewModel()->configurationer(), parent);
}

// The base class puts a new progress board into the view, and a new child widget lands on top of
// its siblings. Open panels are therefore raised afterwards, the comments last, so they end above
// the catalogue.
void ReaderMenuViewControllerHD::viewWillAppear(bool animated)
{
    ReaderMenuViewController::viewWillAppear(animated);
    if (m_categoryMainVC)
        m_categoryMainVC->view()->raise();
    if (m_simpleCmtVC)
        m_simpleCmtVC->view()->raise();
}

void ReaderMenuViewControllerHD::viewDidLayoutSubviews()
{
    ReaderMenuViewController::viewDidLayoutSubviews();
    // The settings view can outlive its time in the slot because its screen stays a child of the
    // menu. It is placed only while it is the slot's current board. In a view 768 high with a
    // 64-point bar, its top is 768 - 64 - 277 = 427.
    if (m_settingBoard && m_settingBoard == bottonActionBoardView()) {
        const QRectF box = view()->bounds();
        m_settingBoard->setFrame(QRectF(0, box.height() - bottomBarHeight() - ReaderSettingMenuViewController::kHeight,
                                        box.width(), ReaderSettingMenuViewController::kHeight));
    }
    for (platform::ViewController *panel :
         {static_cast<platform::ViewController *>(m_categoryMainVC.data()), m_simpleCmtVC.data()})
        if (panel)
            panel->view()->setFrame(view()->bounds());
}

// Makes the board directly instead of looking it up by name, and uses no popover, so it stays
// until the slot is emptied.
void ReaderMenuViewControllerHD::openSettingVC()
{
    removeBottonActionBoardView();
    auto *board = ReaderSettingMenuViewController::instanceWithViewModel(sharedReaderViewModel());
    // Only the board's view stays; its screen lives as long as the menu.
    board->setParent(this);
    m_settingBoard = board->view();
    // Its stretched picture is all that shows of it.
    m_settingBoard->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_settingBoard);
    // Must come before the layout call below, which gives the board a frame only if the slot
    // already names it.
    setBottonActionBoardView(m_settingBoard);
    m_settingBoard->show();
    viewDidLayoutSubviews();
}

void ReaderMenuViewControllerHD::openCategory()
{
    openCategoryViewController(CategoryMainViewController::Directory);
}

// Shares one panel with the directory. If that panel is already open, the call returns early and
// its tab does not change.
void ReaderMenuViewControllerHD::openDownload()
{
    openCategoryViewController(CategoryMainViewController::Download);
}

void ReaderMenuViewControllerHD::openComment()
{
    openSimpleCmtViewController();
}

void ReaderMenuViewControllerHD::openBookDetail()
{
    const Book &book = readerViewModel()->model();
    if (book.isLocal())
        return;
    AppService::toOpenNovelDetailWithNovelId(book._id, book.typeId, book.authorName);
}

// Opens the catalogue on the given tab, unless it is already open. The stored novel is looked up
// for service books alone; without one, the reader's own book is used.
void ReaderMenuViewControllerHD::openCategoryViewController(int tab)
{
    if (m_categoryMainVC)
        return;
    const Book &reading = readerViewModel()->model();
    // The novel as the shelf, the downloads or the reading history keep it; a book none
    // of them holds (every local book) is shown as the reader has it.
    const std::shared_ptr<Novel> stored = reading.isLocal() ? nullptr : NovelService::loadNovel(reading._id);
    const Book book = stored ? Book::bookWithNovel(stored) : reading;
    // Stays empty when the book carries no novel. The panel still gets the book itself below.
    QVariantMap novel;
    if (book.novel)
        novel = {{QStringLiteral("novelId"), book.novel->novelId}, {QStringLiteral("novelName"), book.novel->novelName}};
    auto *panel = new CategoryMainViewController(novel, true, tab);
    // The panel is given its delegate, book and reader before layOver asks for its view. The
    // delegate is what brings its close press back to this menu.
    panel->setDelegate(this);
    panel->setBook(std::make_shared<Book>(book));
    panel->setFromVC(this);
    panel->setReadViewModel(sharedReaderViewModel());
    m_categoryMainVC = panel;
    layOver(panel);
}

// If no panel can be made, the pointer stays null and the next press tries again. The menu travels
// in the arguments as a plain QObject, so the panel can find its host without knowing this class.
void ReaderMenuViewControllerHD::openSimpleCmtViewController()
{
    if (m_simpleCmtVC)
        return;
    platform::ViewController *panel = AppService::screenNamed(
        HubScreenNames::tabletCommentPanel, {{QStringLiteral("novelId"), readerViewModel()->model()._id},
                                             {QStringLiteral("host"), QVariant::fromValue<QObject *>(this)}});
    if (!panel)
        return;
    m_simpleCmtVC = panel;
    layOver(panel);
}

void ReaderMenuViewControllerHD::layOver(platform::ViewController *panel)
{
    view()->addSubview(panel->view());
    panel->view()->setFrame(view()->bounds());
    panel->view()->show();
    panel->view()->raise();
    // The panel is not a child of the menu, so when the menu is already on screen its appearance
    // is run by hand, without animation.
    if (appearance() == Appearance::Appeared) {
        panel->beginAppearanceTransition(true, false);
        panel->endAppearanceTransition();
    }
}

// Clears the pointer first, so a repeated press finds nothing to close and a new panel can be
// opened at once. Deletion is deferred because the press comes from the panel itself, whose code
// may still be running.
void ReaderMenuViewControllerHD::CategoryMainViewControllerDelegateClosePress()
{
    if (!m_categoryMainVC)
        return;
    CategoryMainViewController *panel = m_categoryMainVC;
    m_categoryMainVC = nullptr;
    panel->view()->removeFromSuperview();
    panel->deleteLater();
}

void ReaderMenuViewControllerHD::SimpleCmtControllerHDDelegateClosePress()
{
    if (!m_simpleCmtVC)
        return;
    platform::ViewController *panel = m_simpleCmtVC;
    m_simpleCmtVC = nullptr;
    panel->view()->removeFromSuperview();
    panel->deleteLater();
}

// Acts on the comment panel that is open now; null or any other object is ignored. The catalogue
// closes through its delegate method instead.
void ReaderMenuViewControllerHD::closePanel(QObject *panel)
{
    if (panel && panel == m_simpleCmtVC.data())
        SimpleCmtControllerHDDelegateClosePress();
}
