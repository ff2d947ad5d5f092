/*
 * Lays out a novel's record as four rows and edits its introduction in a panel that rides above
 * the keyboard. The view model supplies the data: viewDidLoad requests the record when there is
 * none, and the load signal's events reach onLoad, which refills the rows, asks for a fresh record
 * after a saved introduction, or shows the failure message. setInfo lays everything out again,
 * because the last row's height depends on its text. The keyboard height is shared state: both
 * layout and the keyboard animation place the panel through panelFrame.
 */
#include "author/phone/ManagerNovelInfoViewController.h"

#include "author/phone/AuthorLook.h"
#include "author/phone/CoverPickFlow.h"
#include "author/phone/KeyboardFollower.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "author/records/AuthorNovel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>
#include <QPointer>

namespace {
constexpr qreal kManagerInfoMargin = 15;
constexpr qreal kManagerInfoCaptionWidth = 70;
constexpr qreal kManagerInfoRow = 44;
// With 8 points kept free above and below, the picture in this row is 119 high and, at four fifths
// of that, 95.2 wide.
constexpr qreal kCoverRow = 135;
// The panel's children divide this height: the text box runs from 12 to 142 and the buttons from
// 150 to 190, so a change here moves both.
constexpr qreal kPanelHeight = 200;
} // namespace

ManagerNovelInfoViewController *ManagerNovelInfoViewController::instanceWithViewModel(ManagerNovelViewModel *viewModel)
{
    return new ManagerNovelInfoViewController(viewModel);
}

// The model is used at once for the novel's id, so it must not be null. No views exist yet, which
// is why both callbacks lead to code that tests its view pointer before touching it.
ManagerNovelInfoViewController::ManagerNovelInfoViewController(ManagerNovelViewModel *viewModel)
    : m_viewModel(viewModel),
      m_coverFlow(new CoverPickFlow(this,
                                    [this](const QImage &image, const QString &) {
                                        // The record keeps its old address until it loads again.
                                        if (m_coverImageView)
                                            m_coverImageView->setImage(image);
                                    })),
      m_keyboard(std::make_unique<KeyboardFollower>([this](qreal height) { followKeyboard(height); }))
{
    m_coverFlow->setNovelId(viewModel->novelId());
}

ManagerNovelInfoViewController::~ManagerNovelInfoViewController()
{
    m_loadSubscription.dispose();
}

platform::Label *ManagerNovelInfoViewController::tipsLabel(const QString &text)
{
    auto *label = new platform::Label(view());
    label->setText(localText(text));
    label->setFont(AuthorLook::font(14));
    label->setTextColor(Palette::grey(80));
    return label;
}

void ManagerNovelInfoViewController::viewDidLoad()
{
    BaseSinglePagerViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    m_novelNameTipsLabel = tipsLabel(QStringLiteral("作品名"));
    m_typeTipsLabel = tipsLabel(QStringLiteral("分类"));
    m_coverTipsLabel = tipsLabel(QStringLiteral("封面"));
    m_introTipsLabel = tipsLabel(QStringLiteral("简介"));
    m_novelNameLabel = new platform::Label(view());
    m_typeLabel = new platform::Label(view());
    m_introLabel = new platform::Label(view());
    for (platform::Label *label : {m_novelNameLabel, m_typeLabel, m_introLabel}) {
        label->setFont(AuthorLook::font(14));
        label->setTextColor(Palette::grey(40));
    }
    // The label takes as many lines as the text needs, from the top down, to match the wrapped
    // height that viewDidLayoutSubviews measures for it.
    m_introLabel->setNumberOfLines(0);
    m_introLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_coverImageView = new platform::ImageView(view());
    m_coverImageView->setBackgroundColor(Palette::grey(230));
    m_uploadTipsLabel = tipsLabel(QStringLiteral("点击上传"));
    m_accessIconLabel = new platform::Label(view());
    m_accessIconLabel->setFont(AuthorLook::iconFont(14));
    m_accessIconLabel->setText(QString(QChar(AuthorLook::kAccessGlyph)));
    m_accessIconLabel->setTextColor(Palette::accountHint);
    // Labels and pictures let a finger through unless told otherwise; these four take it,
    // as taps: a press that leaves the view before it lifts is no tap.
    const auto onTap = [this](platform::View *view, void (ManagerNovelInfoViewController::*action)()) {
        view->setUserInteractionEnabled(true);
        view->addGestureRecognizer(new platform::TapGestureRecognizer([this, action](auto *) { (this->*action)(); }, view));
    };
    onTap(m_coverImageView, &ManagerNovelInfoViewController::tapCover);
    onTap(m_uploadTipsLabel, &ManagerNovelInfoViewController::tapCover);
    onTap(m_introLabel, &ManagerNovelInfoViewController::tapIntro);
    onTap(m_accessIconLabel, &ManagerNovelInfoViewController::tapIntro);

    // One line for each entry of rowEnds in viewDidLayoutSubviews. That loop runs over this list
    // and indexes the array, so a sixth line would read past its end.
    for (int i = 0; i < 5; ++i) {
        auto *line = new platform::View(view());
        line->setBackgroundColor(Palette::popupHint);
        m_lines << line;
    }

    // The text box, buttons and lines below are children of this view, so hiding, raising or
    // moving it carries them along, and their frames are in its coordinates.
    m_actionContainerView = new platform::View(view());
    m_actionContainerView->setBackgroundColor(Palette::grey(245));
    m_modifyTextViewContainer = new platform::View(m_actionContainerView);
    m_modifyTextViewContainer->setBackgroundColor(Qt::white);
    m_modifyTextViewContainer->layer()->setBorderColor(Palette::popupHint);
    m_modifyTextView = new platform::TextView(QRectF(), m_modifyTextViewContainer);
    m_modifyTextView->setPlaceholder(localText(QStringLiteral("请输入作品简介")));
    m_modifyTextView->setFont(AuthorLook::font(14));
    m_closeButton = new platform::Button(m_actionContainerView);
    m_closeButton->setTitle(localText(QStringLiteral("关闭")));
    m_modifyButton = new platform::Button(m_actionContainerView);
    m_modifyButton->setTitle(localText(QStringLiteral("修改")));
    for (platform::Button *button : {m_closeButton, m_modifyButton}) {
        button->setTitleFont(AuthorLook::font(15));
        button->setTitleColor(Palette::authorBlue);
    }
    for (int i = 0; i < 2; ++i) {
        auto *line = new platform::View(m_actionContainerView);
        line->setBackgroundColor(Palette::popupHint);
        m_actionContainerLines << line;
    }
    connect(m_closeButton, &platform::Button::touchUpInside, this, [this] { tapCloseButtonView(); });
    connect(m_modifyButton, &platform::Button::touchUpInside, this, [this] { tapModifyButtonView(); });
    m_actionContainerView->setHidden(true);

    // A record the model already holds is shown by setInfo below without a request. Otherwise the
    // HUD stays up until onLoad receives NovelInfoLoaded.
    if (!m_viewModel->authorNovel()) {
        UIViewControllerHudTips::hud_show(this);
        m_viewModel->loadNovelInfo();
    }
    // The pointer turns null when the controller is deleted, so an event arriving after that is
    // dropped.
    QPointer<ManagerNovelInfoViewController> self(this);
    m_loadSubscription = m_viewModel->loadSignal().subscribe([self](const QVariantMap &event) {
        if (self)
            self->onLoad(event);
    });
    // setInfo leaves early when there is no record yet, so this call is what gives the captions,
    // picture and hidden panel their frames in the meantime.
    viewDidLayoutSubviews();
    setInfo();
}

void ManagerNovelInfoViewController::viewDidLayoutSubviews()
{
    BaseSinglePagerViewController::viewDidLayoutSubviews();
    // A layout pass that comes before viewDidLoad has built the views finds null here; the rest of
    // the method uses them all unchecked.
    if (!m_novelNameLabel)
        return;
    const qreal width = view()->frame().width();
    const qreal valueX = kManagerInfoCaptionWidth;
    const qreal valueWidth = width - valueX - kManagerInfoMargin;
    m_novelNameTipsLabel->setFrame(
        QRectF(kManagerInfoMargin, 0, kManagerInfoCaptionWidth - kManagerInfoMargin, kManagerInfoRow));
    m_novelNameLabel->setFrame(QRectF(valueX, 0, valueWidth, kManagerInfoRow));
    m_typeTipsLabel->setFrame(
        QRectF(kManagerInfoMargin, kManagerInfoRow, kManagerInfoCaptionWidth - kManagerInfoMargin, kManagerInfoRow));
    m_typeLabel->setFrame(QRectF(valueX, kManagerInfoRow, valueWidth, kManagerInfoRow));
    const qreal coverTop = 2 * kManagerInfoRow;
    m_coverTipsLabel->setFrame(
        QRectF(kManagerInfoMargin, coverTop, kManagerInfoCaptionWidth - kManagerInfoMargin, kManagerInfoRow));
    const qreal coverHeight = kCoverRow - 16;
    m_coverImageView->setFrame(QRectF(valueX, coverTop + 8, coverHeight * 4 / 5, coverHeight));
    m_uploadTipsLabel->setFrame(QRectF(m_coverImageView->frame().right() + 12, coverTop, 80, kCoverRow));
    const qreal introTop = coverTop + kCoverRow;
    m_introTipsLabel->setFrame(
        QRectF(kManagerInfoMargin, introTop, kManagerInfoCaptionWidth - kManagerInfoMargin, kManagerInfoRow));
    // As high as its lines, its first line level with the caption, which stands in the
    // middle of a row's height; the row grows with the lines, as far below as above.
    const qreal introWidth = valueWidth - 20;
    const QFontMetricsF metrics(AuthorLook::font(14));
    const qreal lineHeight = metrics.height();
    // At least one line high, so an empty introduction still leaves a label that can be tapped.
    // The 10000 is only room to wrap into; the measured height is what counts.
    const qreal textHeight = std::max(
        lineHeight, metrics.boundingRect(QRectF(0, 0, introWidth, 10000), Qt::TextWordWrap, m_introLabel->text()).height());
    // With a line height of 20 the padding is 12: one line gives a row of 20 + 24 = 44, three
    // lines give 60 + 24 = 84.
    const qreal introPadding = (kManagerInfoRow - lineHeight) / 2;
    m_introLabel->setFrame(QRectF(valueX, introTop + introPadding, introWidth, textHeight));
    const qreal introBottom = introTop + std::max(kManagerInfoRow, textHeight + 2 * introPadding);
    m_accessIconLabel->setFrame(QRectF(width - kManagerInfoMargin - 16, introTop, 16, kManagerInfoRow));
    const qreal hair = hairline();
    // The fixed ends are 0, 44, 88 and 223; only the last moves with the text. Each line sits just
    // inside the row it closes, and the maximum below keeps the first from going above the view.
    const qreal rowEnds[] = {0, kManagerInfoRow, coverTop, introTop, introBottom};
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setFrame(QRectF(0, qMax<qreal>(0, rowEnds[i] - hair), width, hair));
    // The pager's tab bar draws its own line along the tab's top edge: a second one right
    // under it would read as a thick band.
    m_lines.first()->setHidden(true);
    m_actionContainerView->setFrame(panelFrame());
    m_modifyTextViewContainer->setFrame(QRectF(kManagerInfoMargin, 12, width - 2 * kManagerInfoMargin, kPanelHeight - 70));
    m_modifyTextViewContainer->layer()->setBorderWidth(hair);
    m_modifyTextView->setFrame(m_modifyTextViewContainer->bounds().adjusted(4, 2, -4, -2));
    const qreal buttonTop = kPanelHeight - 50;
    // Three margins share the width with two buttons. At a width of 375 each is 165 wide: the
    // first spans 15 to 180, the second 195 to 360.
    const qreal buttonWidth = (width - 3 * kManagerInfoMargin) / 2;
    m_closeButton->setFrame(QRectF(kManagerInfoMargin, buttonTop, buttonWidth, 40));
    m_modifyButton->setFrame(QRectF(width / 2 + kManagerInfoMargin / 2, buttonTop, buttonWidth, 40));
    m_actionContainerLines[0]->setFrame(QRectF(0, 0, width, hair));
    // Centred in the gap between the buttons, and 8 points shorter than them at each end.
    m_actionContainerLines[1]->setFrame(QRectF((width - hair) / 2, buttonTop + 8, hair, 24));
}

// The panel's bottom edge stands the keyboard's height above the view's. In a view 667 high it
// starts at 467 without a keyboard and at 167 with one of 300.
QRectF ManagerNovelInfoViewController::panelFrame()
{
    const QSizeF size = view()->frame().size();
    return QRectF(0, size.height() - kPanelHeight - m_buttonHeightConstraint, size.width(), kPanelHeight);
}

// The height is stored first because panelFrame reads it, and it is kept even before the panel
// exists. Later layout passes use it too, so they leave the panel above the keyboard.
void ManagerNovelInfoViewController::followKeyboard(qreal height)
{
    m_buttonHeightConstraint = height;
    if (m_actionContainerView)
        platform::Animation(KeyboardFollower::duration).frame(m_actionContainerView, panelFrame()).start();
}

// The follower runs from here until viewDidDisappear stops it, so keyboard changes outside that
// span do not move this panel.
void ManagerNovelInfoViewController::viewWillAppear(bool animated)
{
    BaseSinglePagerViewController::viewWillAppear(animated);
    m_keyboard->start();
}

void ManagerNovelInfoViewController::viewDidDisappear(bool animated)
{
    BaseSinglePagerViewController::viewDidDisappear(animated);
    m_keyboard->stop();
}

// Handles two event types and ignores the rest. Only a code of 1 is success; an event without a
// code reads as 0 and counts as a failure.
void ManagerNovelInfoViewController::onLoad(const QVariantMap &event)
{
    const qint64 type = event.value(QStringLiteral("type")).toLongLong();
    const bool ok = event.value(QStringLiteral("code")).toLongLong() == 1;
    const QString msg = localText(event.value(QStringLiteral("msg")).toString());
    if (type == ManagerNovelViewModel::NovelInfoLoaded) {
        UIViewControllerHudTips::hud_hide(this);
        if (ok)
            setInfo();
        else
            UIViewControllerHudTips::hud_showTips(this, msg, 1.0);
    } else if (type == ManagerNovelViewModel::IntroUpdated) {
        // Takes down the HUD that tapModifyButtonView put up when it sent the text.
        UIViewControllerHudTips::hud_hide(this);
        if (ok) {
            // The HUD goes up again for the second request, whose NovelInfoLoaded event hides it.
            // The panel closes at once, so the row shows the old introduction until that answer
            // arrives. After a failure the panel stays open with the typed text.
            UIViewControllerHudTips::hud_show(this);
            m_viewModel->loadNovelInfo();
            tapCloseButtonView();
        } else {
            UIViewControllerHudTips::hud_showTips(this, msg, 1.0);
        }
    }
}

// Does nothing until both the record and the views exist. The shared pointer keeps this record
// alive to the end of the method, even if the model takes another one.
void ManagerNovelInfoViewController::setInfo()
{
    const std::shared_ptr<AuthorNovel> novel = m_viewModel->authorNovel();
    if (!novel || !m_novelNameLabel)
        return;
    m_novelNameLabel->setText(novel->novelName);
    m_typeLabel->setText(novel->typeName);
    m_introLabel->setText(novel->intro);
    // The new introduction may wrap to a different number of lines, which changes its label, its
    // row and the line under it.
    viewDidLayoutSubviews();
    // The record's cover, every time: an uploaded picture waits for review, and until
    // then the record still names the cover the readers see.
    if (!novel->novelCover.isEmpty())
        CoverImageLoader::load(m_coverImageView, novel->novelCover, CoverImageLoader::Options::uncached());
}

void ManagerNovelInfoViewController::tapCover()
{
    m_coverFlow->start();
}

// The box is filled from the record on every opening, so text typed earlier and not saved is
// discarded. Focusing the box brings up the keyboard, and followKeyboard then lifts the panel.
void ManagerNovelInfoViewController::tapIntro()
{
    m_actionContainerView->setHidden(false);
    m_actionContainerView->raise();
    const std::shared_ptr<AuthorNovel> novel = m_viewModel->authorNovel();
    m_modifyTextView->setText(novel ? novel->intro : QString());
    m_modifyTextView->becomeFirstResponder();
}

// Also called by onLoad after a successful save. Giving up focus first lets the keyboard go with
// the panel; the text may stay in the box because tapIntro overwrites it.
void ManagerNovelInfoViewController::tapCloseButtonView()
{
    m_modifyTextView->resignFirstResponder();
    m_actionContainerView->setHidden(true);
}

// An empty text is refused before any HUD or request. Otherwise the panel stays open while the
// request runs, and the IntroUpdated event in onLoad decides whether it closes.
void ManagerNovelInfoViewController::tapModifyButtonView()
{
    const QString text = m_modifyTextView->text();
    if (text.isEmpty()) {
        UIViewControllerHudTips::hud_showTips(this, localText(QStringLiteral("简介不能为空")), 1.0);
        return;
    }
    UIViewControllerHudTips::hud_show(this);
    m_viewModel->updateNovelIntro(text);
}
