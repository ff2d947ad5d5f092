/*
 * Builds the tab as a grouped table: the header view carries the cover and both switches, and the
 * single row shows the introduction. setParam() puts a novel into m_booklibNovel, and the cover,
 * switches, row text and row height are then read from that record. User actions leave through two
 * blocks, one asking for a picture and one carrying the id, both switch positions and the
 * introduction. The introduction popup is parented to the hosting view controller and answers
 * through delegate calls, so closing it and destroying the tab both detach it.
 */
#include "author/tablet/MineNovelEditDataView.h"

#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/Screen.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Popup = UIViewControllerZRPopupViewController;

namespace {
const QString kIntroIdentifier = QStringLiteral("MineNovelEditDataViewIntroCell");
constexpr qreal kLabelLeft = 20;
constexpr qreal kLabelWidth = 90;
// Comes to 115, the left edge shared by the cover, the switches and the introduction text.
constexpr qreal kValueLeft = kLabelLeft + kLabelWidth + 5;
constexpr qreal kCoverWidth = 92;
constexpr qreal kMineNovelEditDataCoverHeight = 115;
constexpr qreal kMineNovelEditDataHeadHeight = 280;
constexpr qreal kMinRowHeight = 44;
constexpr qreal kTextTop = 11;
} // namespace

// The introduction row: "作品简介：" and the text in as many lines as it takes.
class MineNovelEditDataView::IntroCell : public platform::TableViewCell {
public:
    explicit IntroCell(const QString &identifier = QString()) : platform::TableViewCell(identifier)
    {
        m_name = AccountScreenKit::makeLabel(contentView(), QRectF(), localText(QStringLiteral("作品简介：")),
                                             AppFont::hyQiHei(15), Palette::textDark);
        m_content = AccountScreenKit::makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(15), Palette::textDark);
        m_content->setNumberOfLines(0);
        m_content->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    void setIntro(const QString &text) { m_content->setText(text); }
    platform::Label *content() const { return m_content; }
    // The floor of 40 keeps the width positive while a row is still very narrow.
    static qreal textWidth(qreal rowWidth) { return std::max<qreal>(40, rowWidth - kValueLeft - kLabelLeft); }
    // Measures against a practically unlimited height, so only the width decides the line breaks:
    // a row 600 wide leaves 465 points. The font has to match the one given to m_content, or the
    // row height would not fit what is drawn.
    static qreal textHeight(const QString &text, qreal rowWidth)
    {
        if (text.isEmpty())
            return 0;
        const QFontMetricsF metrics(AppFont::hyQiHei(15));
        return std::ceil(metrics.boundingRect(QRectF(0, 0, textWidth(rowWidth), 1e6), Qt::TextWordWrap, text).height());
    }
    // At least 44 points; a text taller than a line gets 22 points of air.
    static qreal rowHeight(const QString &text, qreal rowWidth)
    {
        // With 22 points of text this is 11 + 22 + 1 = 34, so the row stays at 44; with 44 points
        // it is 56 and the row becomes 78. The air comes in at one step: 31 points of text still
        // give 44, 32 points give 66.
        const qreal fitted = kTextTop + textHeight(text, rowWidth) + 1;
        return fitted < kMinRowHeight ? kMinRowHeight : fitted + 22;
    }

protected:
    void layoutSubviews() override
    {
        platform::TableViewCell::layoutSubviews();
        m_name->setFrame(QRectF(kLabelLeft, kTextTop, kLabelWidth, 22));
        // Uses the same measurement as rowHeight(), plus 2 points of slack; an empty introduction
        // keeps one line of 22.
        m_content->setFrame(QRectF(kValueLeft, kTextTop, textWidth(width()),
                                   std::max<qreal>(22, textHeight(m_content->text(), width()) + 2)));
    }

private:
    platform::Label *m_name;
    platform::Label *m_content;
};

// Keeps no data of its own: text and height are asked from the tab on each call, so a reload is
// enough to show a changed record.
class MineNovelEditDataView::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(MineNovelEditDataView *tab) : m_tab(tab) {}

    int numberOfRowsInSection(platform::TableView *, int) override { return 1; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // The cast relies on the constructor having registered IntroCell under this identifier.
        auto *cell = static_cast<IntroCell *>(table->dequeueReusableCell(kIntroIdentifier, at));
        cell->setIntro(m_tab->introText());
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override
    {
        return m_tab->introRowHeight();
    }
    qreal heightForHeaderInSection(platform::TableView *, int section) override { return section == 0 ? 0.1 : 0.5; }
    qreal heightForFooterInSection(platform::TableView *, int) override { return 0.5; }
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // Clears the highlight first, so the row does not stay marked behind the popup.
        table->deselectRowAtIndexPath(at, true);
        m_tab->openEditIntroViewController();
    }

private:
    MineNovelEditDataView *m_tab;
};

// The record starts from an empty map, so there is something to read before the first setParam().
// The data source and delegate are connected last, once the cell class and header are in place.
MineNovelEditDataView::MineNovelEditDataView(const QRectF &frame, QWidget *parent)
    : ZRBaseView(frame, parent), m_table(std::make_unique<Table>(this)), m_booklibNovel(QVariantMap())
{
    setBackgroundColor(Qt::white);
    m_tableView = new platform::TableView(QRectF(QPointF(), frame.size()), platform::TableView::Style::Grouped, this);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->registerClass<IntroCell>(kIntroIdentifier);
    m_tableView->setEstimatedRowHeight(kMinRowHeight);

    m_headView = new platform::View(QRectF(0, 0, frame.width(), kMineNovelEditDataHeadHeight));
    m_headView->setBackgroundColor(Qt::white);
    auto label = [this](qreal top, const QString &text) {
        return AccountScreenKit::makeLabel(m_headView, QRectF(kLabelLeft, top, kLabelWidth, 24), localText(text),
                                           AppFont::hyQiHei(15), Palette::textDark);
    };
    m_covelLabel = label(20, QStringLiteral("作品封面："));
    m_cover = new platform::ImageView(m_headView);
    m_cover->setFrame(QRectF(kValueLeft, 20, kCoverWidth, kMineNovelEditDataCoverHeight));
    m_cover->setUserInteractionEnabled(true);
    m_cover->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { changeCover(); }, m_cover));
    m_changeCovelLabel = AccountScreenKit::makeLabel(
        m_headView, QRectF(kValueLeft, 20 + kMineNovelEditDataCoverHeight + 6, kCoverWidth, 24),
        localText(QStringLiteral("更换封面")), AppFont::hyQiHei(14), Palette::brandRed);
    m_changeCovelLabel->setTextAlignment(Qt::AlignCenter);
    m_changeCovelLabel->setUserInteractionEnabled(true);
    m_changeCovelLabel->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](auto *) { changeCover(); }, m_changeCovelLabel));
    m_finishLabel = label(186, QStringLiteral("作品完结："));
    m_finishSwitch = new platform::Switch(QPointF(kValueLeft, 182), m_headView);
    m_allowDownLabel = label(234, QStringLiteral("允许下载："));
    m_allowDownloadSwitch = new platform::Switch(QPointF(kValueLeft, 230), m_headView);
    // Both switches share one handler because a save carries both positions, whichever of them
    // moved.
    for (platform::Switch *toggle : {m_finishSwitch, m_allowDownloadSwitch})
        connect(toggle, &platform::Switch::valueChanged, this, [this] { switchOnChange(); });
    m_tableView->setTableHeaderView(m_headView);
    auto *footer = new platform::View(QRectF(0, 0, frame.width(), 1));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());
}

MineNovelEditDataView::~MineNovelEditDataView()
{
    // The popup hangs on the host and can outlive this tab, so it must not keep a pointer to it.
    if (m_editNovelIntroVC)
        m_editNovelIntroVC->setDelegate(nullptr);
    // m_table is a member and is destroyed before the base class deletes the child table view,
    // which would otherwise hold dangling pointers in between.
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

void MineNovelEditDataView::layoutSubviews()
{
    ZRBaseView::layoutSubviews();
    m_tableView->setFrame(bounds());
}

QString MineNovelEditDataView::introText() const
{
    return localText(m_booklibNovel.intro());
}

qreal MineNovelEditDataView::introRowHeight() const
{
    // Measures the converted text, the same one the cell shows, at the table's current width.
    return IntroCell::rowHeight(introText(), m_tableView->width());
}

void MineNovelEditDataView::setParam(const QVariantMap &novel)
{
    // The record has to change first: everything below, including the row's text and height during
    // the reload, is read from it.
    m_booklibNovel.setMemberships(novel);
    AccountScreenKit::loadAvatar(m_cover, m_booklibNovel.novelCover(), QStringLiteral("acc_deflogo.png"));
    m_finishSwitch->setOn(m_booklibNovel.isFinish());
    m_allowDownloadSwitch->setOn(m_booklibNovel.allowDown());
    m_tableView->reloadData();
}

void MineNovelEditDataView::changeCover()
{
    if (m_whenCallChosePhoto)
        m_whenCallChosePhoto();
}

void MineNovelEditDataView::switchOnChange()
{
    // The introduction comes from the record, not from the label, whose text is converted for
    // display. The record's own flags are not touched here; they change with the next setParam().
    if (m_whenCallSaveData)
        m_whenCallSaveData(m_booklibNovel.novelId(), m_finishSwitch->isOn(), m_allowDownloadSwitch->isOn(),
                           m_booklibNovel.intro());
}

void MineNovelEditDataView::openEditIntroViewController()
{
    platform::ViewController *host = fromVC();
    if (!host)
        return;
    // Leaves at most one popup under the tab's control, since m_editNovelIntroVC can follow only
    // one.
    closeIntroPopup();
    auto *popup = new EditNovelIntroViewController(host);
    m_editNovelIntroVC = popup;
    popup->setDelegate(this);
    popup->view()->setFrame(QRectF(QPointF(), EditNovelIntroViewController::kPopupSize));
    Popup::presentPopupViewController(host, popup, Popup::Fade);
    // The text as stored: what is saved must never be the converted text shown.
    popup->setInitParam(localText(QStringLiteral("小说简介")),
                        localText(QStringLiteral("请输入简介内容，不超过200个中文字符")), m_booklibNovel.intro());
}

void MineNovelEditDataView::closeIntroPopup()
{
    if (!m_editNovelIntroVC)
        return;
    EditNovelIntroViewController *popup = m_editNovelIntroVC;
    // Cleared before the fade, so a second call returns at once and a new popup can take the place
    // while the old one is still fading. Without the delegate, the fading popup can no longer
    // trigger a save.
    m_editNovelIntroVC = nullptr;
    popup->setDelegate(nullptr);
    if (platform::ViewController *host = fromVC())
        Popup::dismissPopupViewControllerWithanimationType(Popup::Fade, host->view());
    // The popup's view fades out first.
    QPointer<EditNovelIntroViewController> gone(popup);
    // Waits for the animation plus 50 ms; an animation of 0.5 s would give 550 ms. The guarded
    // pointer covers the case that the host deletes its child popup during the wait.
    platform::MainClock::after(std::chrono::milliseconds(int(Popup::animationSeconds * 1000) + 50), [gone] {
        if (gone)
            gone->deleteLater();
    });
}

void MineNovelEditDataView::EditNovelIntroViewControllerDelegateSendMsg(const QString &msg, int buttonTag)
{
    if (buttonTag == EditNovelIntroViewController::CancelTag) {
        // Cancelling closes the popup and leaves record and page untouched.
        closeIntroPopup();
    } else if (buttonTag == EditNovelIntroViewController::SureTag && !msg.isEmpty()) {
        // Stored in the record before the save is raised, so a switch change that follows sends
        // the new introduction and not the old one. An empty message does not get here and leaves
        // the popup open.
        m_booklibNovel.setIntro(msg);
        if (m_whenCallSaveData)
            m_whenCallSaveData(m_booklibNovel.novelId(), m_finishSwitch->isOn(), m_allowDownloadSwitch->isOn(), msg);
        closeIntroPopup();
    }
}

void MineNovelEditDataView::EditNovelIntroViewControllerDelegateKeyboardShowOrHide(bool show)
{
    // The popup is placed again for the current orientation, with or without room for the
    // keyboard.
    if (platform::ViewController *host = fromVC())
        Popup::reSetFrameAndSubviews(platform::Screen::statusBarOrientation(), host->view(), show);
}

void MineNovelEditDataView::reLayoutAllViews(int orientation)
{
    // A rotation can change the table's width and with it the line breaks, so the introduction row
    // is measured again even when no popup is open.
    m_tableView->reloadData();
    platform::ViewController *host = fromVC();
    if (!m_editNovelIntroVC || !host)
        return;
    // Whether the text view has the focus stands for whether the keyboard is up.
    Popup::reSetFrameAndSubviews(orientation, host->view(), m_editNovelIntroVC->contentTextView()->isFirstResponder());
}
