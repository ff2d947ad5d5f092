/*
 * Shows a novel's directory as a table, with volumes as sections and chapters as rows, and edits
 * it through two popups. The list lives in the table view's paging record, which the loads fill,
 * the popups' results change and the cache copies, so a reload of the table must follow each
 * change. initWithParam starts it all: it forces the view to load, takes the cached directory and
 * asks the server only if that is empty. A popup reports back with a button tag and its section,
 * and afterSave then decides between a cache write and a fresh load. A changed session empties the
 * list.
 */
#include "author/tablet/MineNovelEditChapter.h"

#include "account/AccountService.h"
#include "author/records/NovelChapter.h"
#include "author/records/NovelDirectory.h"
#include "author/records/NovelDirs.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

namespace Popup = UIViewControllerZRPopupViewController;

namespace {
const QString kCellIdentifier = QStringLiteral("MineNovelEditChapterCellIndentifier");
const QString kHeaderIdentifier = QStringLiteral("MineNovelEditChapterHeaderViewIndentifier");
const QString kFooterIdentifier = QStringLiteral("MineNovelEditChapterFooterViewIndentifier");

// Both upright codes count as portrait; any other value is treated as landscape by the callers.
bool isPortrait(int orientation)
{
    return orientation == platform::Screen::Portrait || orientation == platform::Screen::PortraitUpsideDown;
}

// The chapter popup's size for the orientation; in landscape with the keyboard up it
// gives up height so that its title stays on screen above the keyboard.
QSizeF chapterEditorSize(int orientation, bool keyboard)
{
    if (isPortrait(orientation))
        return EditChapterContentViewController::kPortraitSize;
    QSizeF size = EditChapterContentViewController::kLandscapeSize;
    if (keyboard) {
        const QRectF screen = platform::Screen::mainBounds();
        // The shorter side of the screen is its height in landscape, whichever way round the
        // bounds are reported. What the keyboard and one gap above and below the popup leave of it
        // is the room.
        const qreal room = qMin(screen.width(), screen.height()) - Popup::landscapeKeyboardHeight - 2 * Popup::keyboardGap;
        // Takes the smaller value, so ample room does not stretch the popup beyond its landscape
        // size.
        size.setHeight(qMin(size.height(), room));
    }
    return size;
}
} // namespace

// Answers the table's questions from the tab's directory at each call and keeps no copy, so it
// cannot fall behind the list. It holds a raw pointer to the tab, which owns it.
class MineNovelEditChapter::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(MineNovelEditChapter *tab) : m_tab(tab) {}

    int numberOfSectionsInTableView(platform::TableView *) override { return int(m_tab->directory().size()); }
    int numberOfRowsInSection(platform::TableView *, int section) override { return int(chaptersOf(section).size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        platform::TableViewCell *cell = table->dequeueReusableCell(kCellIdentifier, at);
        cell->textLabel()->setFont(AppFont::hyQiHei(16));
        cell->textLabel()->setTextColor(QColor(85, 85, 85));
        const QVariantList chapters = chaptersOf(at.section);
        QString text;
        // A row outside the list gives an empty label instead of a read past the end. The text is
        // set in either case because a reused cell still carries its former title.
        if (at.row >= 0 && at.row < chapters.size())
            text = localText(QStringLiteral("     %1").arg(NovelChapter(chapters.at(at.row).toMap()).title()));
        cell->textLabel()->setText(text);
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return kRowHeight; }
    qreal heightForHeaderInSection(platform::TableView *, int) override { return kRowHeight; }
    qreal heightForFooterInSection(platform::TableView *, int) override { return kRowHeight; }
    platform::View *viewForHeaderInSection(platform::TableView *table, int section) override
    {
        auto *header = qobject_cast<EditChapterSectionHeadTableViewCell *>(
            table->dequeueReusableHeaderFooterView(kHeaderIdentifier));
        if (!header)
            return nullptr;
        // Header views are reused, so the name, delegate and section are set anew each time. The
        // stored section is what comes back to the tab on a tap, and an old one would open the
        // wrong volume.
        header->nameLabel()->setText(localText(m_tab->volumeTitleOf(section)));
        header->setDelegate(m_tab);
        header->setSection(section);
        return header;
    }
    platform::View *viewForFooterInSection(platform::TableView *table, int section) override
    {
        auto *footer = qobject_cast<EditChapterSectionFooterView *>(table->dequeueReusableHeaderFooterView(kFooterIdentifier));
        if (!footer)
            return nullptr;
        // As with the header, a reused footer must be told its present section, since that decides
        // which volume a new chapter goes to.
        footer->setDelegate(m_tab);
        footer->setSection(section);
        return footer;
    }
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // Deselecting at once keeps the row from staying highlighted behind the popup.
        table->deselectRowAtIndexPath(at, true);
        m_tab->openEditChapterContent(at.section, at.row, m_tab->volumeIdOf(at.section));
    }

private:
    QVariantList chaptersOf(int section) const
    {
        const QVariantList &dirs = m_tab->directory();
        // The section is checked here once for the row count, the cells and their titles: one out
        // of range simply has no chapters.
        if (section < 0 || section >= dirs.size())
            return {};
        return NovelDirs(dirs.at(section).toMap()).chapterList().toList();
    }
    MineNovelEditChapter *m_tab;
};

// The session generation is taken now and used later for cache writes and to notice a change of
// account.
MineNovelEditChapter::MineNovelEditChapter(QObject *parent)
    : ZRBaseViewController(parent), m_table(std::make_unique<Table>(this)), m_generation(ApiHooks::sessionGeneration())
{
}

MineNovelEditChapter::~MineNovelEditChapter()
{
    // The load is stopped first, so no answer can arrive while the parts are taken down.
    m_loadDisposable.dispose();
    // The editors are children of this object and would otherwise go in QObject's destructor, when
    // the delegate they point to is already half destroyed. A QPointer whose editor is gone gives
    // null, and deleting null does nothing.
    for (QObject *editor : {static_cast<QObject *>(m_volumeEditor.data()), static_cast<QObject *>(m_chapterEditor.data())})
        delete editor;
    // m_table is freed after this body ends, so the table view must let go of it, and of the tab,
    // beforehand.
    if (m_tableView) {
        m_tableView->setDelegates(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

// Popups are shown over this controller. It falls back to the tab itself when no other was set or
// that one has been deleted, so callers can use the result without a test.
platform::ViewController *MineNovelEditChapter::fromVC() const
{
    return m_fromVC ? m_fromVC.data() : const_cast<MineNovelEditChapter *>(this);
}

void MineNovelEditChapter::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    platform::View *root = view();
    navView()->hide();
    contentView()->hide();
    root->setBackgroundColor(Qt::white);

    m_tableView = new ZRBaseRefreshTableView(QRectF(), root);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->registerClass<EditChapterRowCell>(kCellIdentifier);
    m_tableView->registerHeaderFooterClass<EditChapterSectionHeadTableViewCell>(kHeaderIdentifier);
    m_tableView->registerHeaderFooterClass<EditChapterSectionFooterView>(kFooterIdentifier);
    m_tableView->setEstimatedRowHeight(kRowHeight);
    // Two different receivers are set: the tab gets the refresh and load-more calls, while the
    // Table object below supplies the content and handles row taps.
    m_tableView->setDelegates(this);
    m_tableView->setupOPHTableController(true, false);
    m_tableView->setTableFooterView(new platform::View(QRectF(0, 0, 1, 1)));
    m_tableView->tableFooterView()->setBackgroundColor(Qt::transparent);
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());

    m_footerBar = new platform::View(QRectF(), root);
    m_footerBar->setBackgroundColor(Palette::pageGrey);
    m_footerBtn = new platform::Button(QRectF(), m_footerBar);
    m_footerBtn->setTitleFont(AppFont::hyQiHei(16));
    for (auto state : {platform::Button::State::Normal, platform::Button::State::Highlighted})
        m_footerBtn->setTitle(localText(QStringLiteral("    请输入新卷名称……")), state);
    m_footerBtn->setTitleColor(QColor(160, 160, 160));
    m_footerBtn->setBackgroundColor(Qt::white);
    m_footerBtn->layer()->setMasksToBounds(true);
    connect(m_footerBtn, &platform::Button::touchUpInside, this, [this] { addChapterButtonPress(); });

    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kLoginOrLogoutNotification,
                                                          [this](const platform::Notification &) { sessionChanged(); });
    layoutTab();
}

void MineNovelEditChapter::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    const QSizeF size = view()->bounds().size();
    // reLayoutAllViews reloads the table and places open popups anew, so a pass that leaves the
    // size unchanged stops here.
    if (size == m_laidOutSize)
        return;
    m_laidOutSize = size;
    layoutTab();
    reLayoutAllViews(platform::Screen::statusBarOrientation());
}

void MineNovelEditChapter::layoutTab()
{
    if (!m_tableView)
        return;
    const QRectF bounds = view()->bounds();
    // The table ends where the bottom bar begins. A view lower than the bar gives the table a
    // height of 0, not a negative one.
    m_tableView->setFrame(QRectF(0, 0, bounds.width(), qMax<qreal>(0, bounds.height() - kFooterBarHeight)));
    m_footerBar->setFrame(QRectF(0, bounds.height() - kFooterBarHeight, bounds.width(), kFooterBarHeight));
    const qreal buttonHeight = 44;
    m_footerBtn->setFrame(QRectF(15, (kFooterBarHeight - buttonHeight) / 2, bounds.width() - 30, buttonHeight));
    // Half of the height of 44, a radius of 22, rounds the button's ends into half circles.
    m_footerBtn->layer()->setCornerRadius(buttonHeight / 2);
}

// Gives the live list inside the table view, so changes through this reference are changes to what
// the table shows. It needs the view to be loaded; directory() below is the reading form that also
// works earlier.
QVariantList &MineNovelEditChapter::dirs()
{
    return m_tableView->paging().dataArray;
}

const QVariantList &MineNovelEditChapter::directory() const
{
    // Static, because a reference is returned and a local list would be gone by then.
    static const QVariantList none;
    return m_tableView ? m_tableView->paging().dataArray : none;
}

qint32 MineNovelEditChapter::volumeIdOf(int section) const
{
    const QVariantList &list = directory();
    // Yields -1 outside the list. openEditVolumeName takes any id below 1 as a volume still to be
    // added when it picks its title.
    return section >= 0 && section < list.size() ? NovelDirs(list.at(section).toMap()).volumeId() : -1;
}

QString MineNovelEditChapter::volumeTitleOf(int section) const
{
    const QVariantList &list = directory();
    return section >= 0 && section < list.size() ? NovelDirs(list.at(section).toMap()).title() : QString();
}

void MineNovelEditChapter::initWithParam(const QVariantMap &novel)
{
    // Called for its effect: it loads the view and so creates m_tableView, whose paging record is
    // used a few lines below.
    view();
    m_novel.setMemberships(novel);
    ZRRefreshPaging &paging = m_tableView->paging();
    paging.dataArray.append(NovelDirectory::readCache(novelId()));
    // A cached directory is shown without asking the server. The page number is worked out from
    // its length so that it fits the entries already there; only an empty cache starts a load.
    if (!paging.dataArray.isEmpty())
        paging.currentPageNo = quint64(getCurPageNo(paging.dataArray.size(), kPageSize));
    else
        loadData(nullptr, false);
    m_tableView->reloadData();
}

void MineNovelEditChapter::writeCache()
{
    // Passes the generation recorded when the tab was made, not the current one, so the write is
    // marked with the session the list belongs to.
    NovelDirectory::writeCache(novelId(), dirs(), m_generation);
}

// Here isUp means loading more at the end of the list; false is the pull to refresh, which starts
// over at page 0.
void MineNovelEditChapter::ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp)
{
    if (isUp)
        loadMoreData(std::move(completion), isUp);
    else
        loadData(std::move(completion), isUp);
}

void MineNovelEditChapter::loadData(LoadMoreCompletion completion, bool isUp)
{
    // Page 0 is also the sign for the answer handler to clear the old list before it appends, so
    // the reset has to come before the request.
    m_tableView->paging().currentPageNo = 0;
    getDataListFromServer(true, std::move(completion), isUp);
}

void MineNovelEditChapter::loadMoreData(LoadMoreCompletion completion, bool isUp)
{
    m_tableView->paging().currentPageNo += 1;
    getDataListFromServer(false, std::move(completion), isUp);
}

void MineNovelEditChapter::getDataListFromServer(bool showMessage, LoadMoreCompletion completion, bool isUp)
{
    // A new request replaces a running one. Without this, two answers could both append their
    // volumes to the same list.
    m_loadDisposable.dispose();
    QPointer<MineNovelEditChapter> self(this);
    // Runs after success and failure alike, so the refresh or load-more display ends either way.
    // It is queued on the main thread, and the tab may go before its turn comes, hence the second
    // test of self.
    auto finish = [self, completion, isUp] {
        platform::Dispatch::mainAsync(self.data(), [self, completion, isUp] {
            if (!self)
                return;
            if (isUp) {
                if (completion)
                    completion(true);
            } else {
                self->m_tableView->finishPullToRefresh();
            }
            self->m_tableView->paging().isLoadMoreData = false;
            self->m_tableView->reloadData();
        });
    };
    m_loadDisposable = BookLibService::sharedInstance().getDirectoryListFromServer(novelId()).subscribe(
        [self, showMessage, finish](const ApiResponse &response) {
            if (!self)
                return;
            if (UIViewZRProgressHUB::checkResponseData(self->view(), response.verdict(), showMessage)) {
                ZRRefreshPaging &paging = self->m_tableView->paging();
                // The old list is dropped only once an accepted answer is here, so a refused
                // refresh leaves the shown volumes alone. On later pages the volumes are added to
                // the end.
                if (paging.currentPageNo == 0)
                    paging.dataArray.clear();
                paging.dataArray.append(NovelDirectory::volumesOfAnswer(ApiEnvelope::data(response)));
                self->writeCache();
            }
            finish();
        },
        [self, finish](const platform::reactive::Error &error) {
            if (!self)
                return;
            // After a failed request the cached directory fills in, but only for an empty list,
            // since appending it to a filled one would show volumes twice.
            if (self->dirs().isEmpty())
                self->dirs().append(NovelDirectory::readCache(self->novelId()));
            const auto answer = NSErrorApiResponse::apiResponse(error);
            const QString description = error.localizedDescription();
            platform::Dispatch::mainAsync(self.data(), [self, answer, description] {
                if (!self)
                    return;
                // An answer with a body is reported by its verdict; with no body the error's own
                // description is shown.
                if (answer && answer->hasBody())
                    UIViewZRProgressHUB::checkResponseData(self->view(), answer->verdict(), true);
                else
                    UIViewZRProgressHUB::showRequestFailureWithError(self->view(), description);
            });
            finish();
        });
}

void MineNovelEditChapter::addChapterButtonPress()
{
    // Section -1 marks a new volume. It travels through the editor and back, where it selects
    // addVolume instead of renameVolume.
    openEditVolumeName(-1, 0, QString());
}

void MineNovelEditChapter::EditChapterSectionFooterViewAddChapter(int section)
{
    // Row -1 marks a new chapter in the given section, in the same way as section -1 does for a
    // volume.
    openEditChapterContent(section, -1, volumeIdOf(section));
}

void MineNovelEditChapter::EditChapterSectionHeadTableViewCellDidSelect(int section)
{
    openEditVolumeName(section, volumeIdOf(section), volumeTitleOf(section));
}

void MineNovelEditChapter::openEditVolumeName(int section, qint32 volumeId, const QString &volumeName)
{
    // An editor left from an earlier opening is deleted later rather than at once, because one of
    // its own calls may still be running.
    if (m_volumeEditor)
        m_volumeEditor->deleteLater();
    auto *editor = new EditVolumeNameViewController(this);
    m_volumeEditor = editor;
    editor->setDelegate(this);
    editor->view()->setFrame(QRectF(QPointF(), EditVolumeNameViewController::kPopupSize));
    Popup::presentPopupViewController(fromVC(), editor, Popup::Fade);
    // The id picks the title: 0 from the bottom bar gives the adding one, an id such as 12 from a
    // section head the renaming one.
    const QString title = volumeId < 1 ? QStringLiteral("增加卷名") : QStringLiteral("修改卷名");
    editor->setVolumeId(volumeId);
    editor->setSection(section);
    editor->setNovelId(novelId());
    editor->setInitParam(localText(title), localText(QStringLiteral("请输入卷名，不超过32个中文字符")), volumeName);
}

void MineNovelEditChapter::openEditChapterContent(int section, int row, qint32 volumeId)
{
    if (m_chapterEditor)
        m_chapterEditor->deleteLater();
    auto *editor = new EditChapterContentViewController(this);
    m_chapterEditor = editor;
    editor->setDelegate(this);
    // Opens at the size without a keyboard; the editor's keyboard call shrinks it later where that
    // is needed.
    editor->view()->setFrame(QRectF(QPointF(), chapterEditorSize(platform::Screen::statusBarOrientation(), false)));
    Popup::presentPopupViewController(fromVC(), editor, Popup::Fade);
    NovelChapter chapter;
    const QVariantList &list = directory();
    if (section >= 0 && section < list.size()) {
        // A new chapter is given just its volume and novel, so the editor's result knows where it
        // belongs. An existing one is filled from the directory. If the section or row lies
        // outside the list, the editor gets an empty chapter.
        if (row < 0) {
            chapter.setVolumeId(volumeId);
            chapter.setNovelId(novelId());
        } else {
            const QVariantList chapters = NovelDirs(list.at(section).toMap()).chapterList().toList();
            if (row < chapters.size())
                chapter.setMemberships(chapters.at(row));
        }
    }
    editor->setSection(section);
    editor->setRow(row);
    editor->setIntiParam(chapter.values());
}

void MineNovelEditChapter::closePopup()
{
    // Must name the same host as the presenting calls, which is why both go through fromVC().
    Popup::dismissPopupViewControllerWithanimationType(Popup::Fade, fromVC()->view());
}

// Takes the outcome of a NovelDirectory change, passed as an int. The popup closes first in every
// case, so the load or the message that follows is seen on the page.
void MineNovelEditChapter::afterSave(int update)
{
    using NovelDirectory::Update;
    closePopup();
    if (Update(update) == Update::Reload) {
        // The service made the entry but did not name it: only its directory is right now.
        loadData(nullptr, false);
        return;
    }
    // The cache is written only when the list in memory was really changed.
    if (Update(update) == Update::Applied)
        writeCache();
    UIViewZRProgressHUB::showHUDWithDetailText(fromVC()->view(), localText(QStringLiteral("保存成功")), 1);
    m_tableView->reloadData();
}

void MineNovelEditChapter::EditVolumeNameViewControllerDelegateBtnPress(const QString &name, int buttonTag, int section,
                                                                        qint32 volumeId)
{
    if (buttonTag == TabletEditorPopup::CancelTag) {
        closePopup();
        return;
    }
    // Tags other than cancel and sure leave the popup open and the list untouched.
    if (buttonTag != TabletEditorPopup::SureTag)
        return;
    // Both calls work on the live list. A negative section adds a volume with the id the editor
    // hands back; otherwise the volume at that section gets the new name.
    const NovelDirectory::Update update = section < 0 ? NovelDirectory::addVolume(dirs(), volumeId, name)
                                                      : NovelDirectory::renameVolume(dirs(), section, volumeId, name);
    afterSave(int(update));
}

void MineNovelEditChapter::editChapterContentViewControllerBtnPress(const QVariantMap &chapter, int buttonTag, int section,
                                                                    int row)
{
    if (buttonTag == TabletEditorPopup::CancelTag) {
        closePopup();
        return;
    }
    if (buttonTag != TabletEditorPopup::SureTag)
        return;
    // The section and row are those given to the editor at opening, so row -1 still stands for a
    // new chapter here.
    afterSave(int(NovelDirectory::putChapter(dirs(), section, row, chapter)));
}

void MineNovelEditChapter::EditVolumeNameViewControllerDelegateKeyboardShowOrHide(bool show)
{
    // The volume popup keeps its size and is only moved for the keyboard.
    Popup::reSetFrameAndSubviews(platform::Screen::statusBarOrientation(), fromVC()->view(), show);
}

void MineNovelEditChapter::editChapterContentViewControllerDelegateKeyboardShowOrHide(bool show)
{
    const int orientation = platform::Screen::statusBarOrientation();
    // Resized before it is placed, so that the position is worked out from the new height.
    resizeChapterEditor(orientation, show);
    Popup::reSetFrameAndSubviews(orientation, fromVC()->view(), show);
}

void MineNovelEditChapter::resizeChapterEditor(int orientation, bool keyboard)
{
    if (!m_chapterEditor)
        return;
    platform::View *popup = m_chapterEditor->view();
    // The corner stays where it is and only the size changes; the callers move the popup
    // afterwards.
    popup->setFrame(QRectF(popup->frame().topLeft(), chapterEditorSize(orientation, keyboard)));
    // The shadow was cut for the size the popup came with.
    popup->layer()->setShadowPath(popup->bounds());
}

void MineNovelEditChapter::reLayoutAllViews(int orientation)
{
    if (m_tableView)
        m_tableView->reloadData();
    platform::View *host = fromVC()->view();
    // An editor object can outlive its popup, so a parent widget on its view is the sign that it
    // is on screen. The focus of its text view stands in for the keyboard being up.
    if (m_volumeEditor && m_volumeEditor->view()->parentWidget())
        Popup::reSetFrameAndSubviews(orientation, host, m_volumeEditor->contentTextView()->isFirstResponder());
    if (m_chapterEditor && m_chapterEditor->view()->parentWidget()) {
        // This editor has two inputs, and focus in either one means that the keyboard takes up
        // room.
        const bool editing = m_chapterEditor->contentTextView()->isFirstResponder()
                             || m_chapterEditor->titleTextField()->isFirstResponder();
        resizeChapterEditor(orientation, editing);
        Popup::reSetFrameAndSubviews(orientation, host, editing);
    }
}

void MineNovelEditChapter::sessionChanged()
{
    // A login or logout notice that leaves the generation unchanged keeps the tab as it is.
    if (m_generation == ApiHooks::sessionGeneration())
        return;
    // The running load is dropped before the list is cleared, or its answer could fill the table
    // again with the former session's volumes.
    m_loadDisposable.dispose();
    if (m_volumeEditor || m_chapterEditor)
        closePopup();
    // dirs() reaches into the table view, so a notice before it exists must not get that far.
    if (m_tableView) {
        dirs().clear();
        m_tableView->reloadData();
    }
}
