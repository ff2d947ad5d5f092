/*
 * Collects a suggestion with contact details, checks them and posts them with facts about the app
 * and the device. viewDidLoad builds the widgets; layoutForm places them from the view's size and
 * m_bottonConstraint, which the keyboard notifications animate while the page is showing. A submit
 * runs from onSubmitBtnTap through feedbackBody to the post client, whose answer comes back to
 * httpClient: success empties the form and pops the page, failure keeps the texts. The widgets are
 * null until the view has loaded, so methods that may run earlier check m_form or ask for the view
 * first.
 */
#include "shell/web/SuggestionViewController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/settings/SettingService.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/InstallationRequests.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/values/UIDeviceExtension.h"
#include "platform/Analytics.h"
#include "platform/Animation.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Caret.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/SystemInfo.h"
#include "shell/web/WebPageTopBar.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

namespace {

constexpr qreal kSuggestionTopBarHeight = 64;
constexpr qreal kMargin = 15;
constexpr qreal kRowHeight = 36;
constexpr qreal kCaptionWidth = 52;
constexpr qreal kButtonHeight = 40;
// The keyboard's own bar that the form may sit behind.
constexpr qreal kKeyboardAccessoryHeight = 44;
// The keyboard's own time to come up or go down, which the form moves with.
constexpr double kKeyboardSeconds = 0.25;
// Used untranslated as the page's name in analytics, so both scripts count as one page; only the
// title in the bar goes through localText.
const QString kPageName = QStringLiteral("建议反馈");

// The border of the fields and of the suggestion box.
constexpr QColor kInputBorder = Palette::grey(216);

QString inputStyle()
{
    return QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 4px; padding: 0 6px; "
                          "color: %2; }")
        .arg(kInputBorder.name(), Palette::textDark.name());
}

} // namespace

// The two factories differ only in the flag that makes viewDidLoad add a top bar. The controller
// has no parent yet, so the caller has to take it over.
SuggestionViewController *SuggestionViewController::instance()
{
    return new SuggestionViewController(true);
}

SuggestionViewController *SuggestionViewController::phoneInstance()
{
    return new SuggestionViewController(false);
}

SuggestionViewController::SuggestionViewController(bool fullScreen, QObject *parent)
    : BaseSinglePagerViewController(parent), m_fullScreen(fullScreen)
{
}

SuggestionViewController::~SuggestionViewController()
{
    // Covers a page destroyed without viewWillDisappear, whose keyboard observers would otherwise
    // still hold a pointer to it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QString SuggestionViewController::deviceInfo()
{
    const std::shared_ptr<Account> account = AccountService::currentAccount();
    // With nobody signed in the bracket stays but is empty, as in "[accountId:]", so the number
    // and order of the facts do not change.
    const QString accountId = account ? QString::number(account->accountId) : QString();
    const QString token = SettingService::sharedInstance().valueForKey(QStringLiteral("notification_token"));
    const ApiContext &context = ApiContext::sharedInstance();
    // Nine values fill ten brackets because %5 stands in both token and notitoken. All values go
    // into one arg call, which replaces the markers in a single pass: a "%1" inside a value is
    // left as it is, where chained calls would replace it.
    return QStringLiteral("[bundleid:%1][version:%2][buildversion:%3][accountId:%4][token:%5][notitoken:%5]"
                          "[idfa:%6][idfv:%7][ostype:%8][machineType:%9]")
        .arg(platform::Bundle::identifier(), context.appVersion(), context.appBuildVersion(), accountId, token,
             SystemInfo::getIDFA(), SystemInfo::getIDFV(), UIDeviceExtension::ostype(), UIDeviceExtension::machineType());
}

QVariantMap SuggestionViewController::feedbackBody(const QString &suggestion, const QString &email, const QString &qq,
                                                   const QString &phone)
{
    // Missing texts go as empty ones: the service reads every key.
    const auto orEmpty = [](const QString &text) { return text.isNull() ? QStringLiteral("") : text; };
    // The content needs no orEmpty, as the separator alone keeps it from being null. A suggestion
    // "Hi" is sent as "Hi", two spaces, a line feed, a space, a line feed, a space and then the
    // brackets of deviceInfo.
    return {{QStringLiteral("content"), QString(suggestion + QStringLiteral("  \n \n ") + deviceInfo())},
            {QStringLiteral("email"), orEmpty(email)},
            {QStringLiteral("qq"), orEmpty(qq)},
            {QStringLiteral("phone"), orEmpty(phone)}};
}

// The layer draws the white box, its border and its round corners, while the editor on top is made
// transparent so that it does not cover them. Being static and free of form state, it can style a
// text view of another screen; changes here show there too.
void SuggestionViewController::styleSuggestionText(platform::TextView *text)
{
    text->setBackgroundColor(Qt::white);
    text->layer()->setBorderWidth(1);
    text->layer()->setBorderColor(kInputBorder);
    text->layer()->setCornerRadius(4);
    text->setFont(AppFont::hyQiHei(14));
    // The palette is copied, changed and set back, so the editor's other colours stay as they
    // were.
    QPalette palette = text->editor()->palette();
    palette.setColor(QPalette::Text, Palette::textDark);
    text->editor()->setPalette(palette);
    // Room between the lines and the border, as the fields above keep it.
    text->editor()->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; padding: 0 6px; }"));
}

QLineEdit *SuggestionViewController::makeField(platform::View *form, const QString &caption, int tag, platform::Label **label)
{
    *label = new platform::Label(form);
    (*label)->setText(caption);
    (*label)->setFont(AppFont::hyQiHei(14));
    (*label)->setTextColor(Palette::textDark);
    auto *field = new platform::CaretLineEdit(form);
    field->setFont(AppFont::hyQiHei(14));
    field->setStyleSheet(inputStyle());
    field->setProperty("tag", tag);
    // The slot captures the tag by value, so the order of the inputs depends on the tag passed in
    // and not on the property set above. The label goes back through the out parameter because
    // layoutForm has to place it beside its field.
    connect(field, &QLineEdit::returnPressed, this, [this, tag] { textFieldShouldReturn(tag); });
    return field;
}

void SuggestionViewController::viewDidLoad()
{
    BaseSinglePagerViewController::viewDidLoad();
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    if (m_fullScreen) {
        const PatternTopBar::Parts top = PatternTopBar::make(root, root->bounds().width(),
                                                             WebPageTopBar::shape(platform::Device::isTablet()
                                                                                      ? QStringLiteral("menu_bg_hd.png")
                                                                                      : QStringLiteral("menu_bg.png")),
                                                             localText(kPageName));
        // m_menuView stays null in the tab form; layoutForm takes that as the sign that there is
        // no bar to leave room for.
        m_menuView = top.bar;
        connect(top.backButton, &platform::Button::touchUpInside, this, &SuggestionViewController::onReturnBtnTap);
        m_topTitleLabel = top.titleLabel;
    }

    m_form = new platform::View(root);
    m_qqField = makeField(m_form, localText(QStringLiteral("QQ:")), QQTag, &m_qqLabel);
    m_emailField = makeField(m_form, localText(QStringLiteral("邮箱:")), EmailTag, &m_emailLabel);
    m_mobileField = makeField(m_form, localText(QStringLiteral("手机:")), MobileTag, &m_mobileLabel);
    m_sugText = new platform::TextView(QRectF(), m_form);
    styleSuggestionText(m_sugText);
    m_sugText->setPlaceholder(localText(QStringLiteral("请输入您的宝贵建议......")));
    m_sugText->setTag(SuggestionTag);
    // A plain text edit has no returnPressed signal as the line edits do, so the return key is
    // caught in eventFilter.
    m_sugText->editor()->installEventFilter(this);
    m_commitBtn = new platform::Button(m_form);
    m_commitBtn->setTitle(localText(QStringLiteral("确认提交")));
    m_commitBtn->setTitleColor(Qt::white);
    m_commitBtn->setTitleFont(AppFont::hyQiHei(16));
    m_commitBtn->setBackgroundColor(Palette::brandRed);
    m_commitBtn->layer()->setCornerRadius(4);
    connect(m_commitBtn, &platform::Button::touchUpInside, this, &SuggestionViewController::onSubmitBtnTap);

    // A tap on the form's free area ends the editing and so lets the keyboard go.
    auto *tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { onViewTap(); }, this);
    m_form->addGestureRecognizer(tap);
    layoutForm();
}

void SuggestionViewController::viewDidLayoutSubviews()
{
    BaseSinglePagerViewController::viewDidLayoutSubviews();
    layoutForm();
}

void SuggestionViewController::layoutForm()
{
    // Layout passes can come before viewDidLoad has built the form.
    if (!m_form)
        return;
    const QRectF box = view()->bounds();
    if (m_menuView) {
        PatternTopBar::layout({m_menuView, nullptr, m_topTitleLabel}, WebPageTopBar::shape({}), box.width());
    }
    const qreal top = m_menuView ? kSuggestionTopBarHeight : 0;
    // The form ends m_bottonConstraint above the view's bottom. In a full-screen view 667 high
    // with no keyboard that leaves 667 - 64 - 20 = 583; qMax keeps the height from going negative
    // when the keyboard takes more than there is.
    m_form->setFrame(QRectF(0, top, box.width(), qMax<qreal>(0, box.height() - top - m_bottonConstraint)));
    const qreal width = m_form->bounds().width();
    const qreal fieldX = kMargin + kCaptionWidth;
    const qreal fieldWidth = width - fieldX - kMargin;
    qreal y = kMargin;
    const std::pair<platform::Label *, QLineEdit *> rows[] = {
        {m_qqLabel, m_qqField}, {m_emailLabel, m_emailField}, {m_mobileLabel, m_mobileField}};
    for (const auto &[label, field] : rows) {
        label->setFrame(QRectF(kMargin, y, kCaptionWidth, kRowHeight));
        field->setGeometry(platform::pixelRect(QRectF(fieldX, y, fieldWidth, kRowHeight)));
        // Three rows of 36 with gaps of 10, starting at 15, leave y at 15 + 3 * 46 = 153 for the
        // suggestion box.
        y += kRowHeight + 10;
    }
    // The button sits on the form's bottom edge and the box takes the room between. In a form 400
    // high the button is at 360 and the box is 360 - 15 - 153 = 192 high. In one 200 high the box
    // would come out at -8, so it gets its minimum of 60 and ends at 213, and the button is put at
    // 153 + 75 = 228, still 15 below it. The 75 is that minimum plus the gap, so change them
    // together.
    const qreal buttonY = m_form->bounds().height() - kButtonHeight;
    m_sugText->setFrame(QRectF(kMargin, y, width - 2 * kMargin, qMax<qreal>(60, buttonY - 15 - y)));
    m_commitBtn->setFrame(QRectF(kMargin, qMax(buttonY, y + 75), width - 2 * kMargin, kButtonHeight));
}

void SuggestionViewController::viewWillAppear(bool animated)
{
    BaseSinglePagerViewController::viewWillAppear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    // Observed only between appearing and disappearing, so a keyboard raised for another page does
    // not move this form. Each addObserver here needs its removeObserver in viewWillDisappear,
    // just as the analytics begin needs its end.
    center.addObserver(this, platform::Keyboard::didShowNotification,
                       [this](const platform::Notification &notification) { keyboardDidShow(notification); });
    center.addObserver(this, platform::Keyboard::didHideNotification,
                       [this](const platform::Notification &notification) { keyboardDidHide(notification); });
    platform::Analytics::shared().beginLogPageView(kPageName);
}

void SuggestionViewController::viewWillDisappear(bool animated)
{
    BaseSinglePagerViewController::viewWillDisappear(animated);
    auto &center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, platform::Keyboard::didShowNotification);
    center.removeObserver(this, platform::Keyboard::didHideNotification);
    platform::Analytics::shared().endLogPageView(kPageName);
}

void SuggestionViewController::keyboardDidShow(const platform::Notification &notification)
{
    const QRectF frame = notification.userInfo.value(QStringLiteral("frame")).toRectF();
    // A keyboard 260 high gives a bottom of 260 - 44 = 216. One of 50 would give 6, so the resting
    // distance of 20 is kept instead.
    moveFormBottomTo(qMax<qreal>(keyboardHiddenBottom, frame.height() - kKeyboardAccessoryHeight));
}

void SuggestionViewController::moveFormBottomTo(qreal bottom)
{
    const qreal from = m_bottonConstraint;
    // A keyboard turning back half-way starts from where the form stands; the older move
    // stops moving it.
    const quint64 move = ++m_keyboardMove;
    platform::Animation(kKeyboardSeconds)
        .custom(this,
                [this, move, from, bottom](qreal progress) {
                    if (move != m_keyboardMove)
                        return;
                    // Going from 20 to 216, a progress of 0.5 puts the bottom at 118. The member
                    // is updated at every step, so a layout pass in the middle of the move, or a
                    // new move, starts from the place now shown.
                    m_bottonConstraint = from + (bottom - from) * progress;
                    layoutForm();
                })
        .start();
}

void SuggestionViewController::keyboardDidHide(const platform::Notification &)
{
    moveFormBottomTo(keyboardHiddenBottom);
}

void SuggestionViewController::textFieldShouldReturn(int tag)
{
    switch (tag) {
    case QQTag: m_emailField->setFocus(); break;
    case EmailTag: m_mobileField->setFocus(); break;
    case MobileTag: m_sugText->becomeFirstResponder(); break;
    // The suggestion is the last input: its tag has no case of its own and ends the editing here.
    default: m_sugText->resignFirstResponder(); break;
    }
}

bool SuggestionViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A line feed typed into the suggestion ends the editing instead.
    if (m_sugText && watched == m_sugText->editor() && event->type() == QEvent::KeyPress) {
        // Qt reports the main return key and the keypad's enter key as two different keys.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            textFieldShouldReturn(SuggestionTag);
            // Returning true swallows the key press, so no line feed gets into the text.
            return true;
        }
    }
    return BaseSinglePagerViewController::eventFilter(watched, event);
}

void SuggestionViewController::onViewTap()
{
    resetResponder();
}

void SuggestionViewController::resetText()
{
    // Nothing has been typed before the view is loaded, and the fields do not exist yet.
    if (!m_form)
        return;
    m_emailField->clear();
    m_qqField->clear();
    m_mobileField->clear();
    m_sugText->setText(QString());
}

void SuggestionViewController::resetResponder()
{
    if (!m_form)
        return;
    for (QLineEdit *field : {m_emailField, m_qqField, m_mobileField})
        field->clearFocus();
    m_sugText->resignFirstResponder();
}

void SuggestionViewController::onSubmitBtnTap(platform::Button *)
{
    // The fields are made in viewDidLoad; asking for the view first is meant to have it loaded
    // before they are read.
    view();
    const QString email = m_emailField->text();
    const QString qq = m_qqField->text();
    const QString phone = m_mobileField->text();
    const QString suggestion = m_sugText->text();
    // One contact of the three is enough. Their form is not checked, only that there is one, and
    // this check comes before the one on the suggestion, so an empty form asks for a contact
    // first.
    if (NSStringExtension::isEmpty(email) && NSStringExtension::isEmpty(qq) && NSStringExtension::isEmpty(phone)) {
        UIViewControllerHudTips::hud_showNormalTips(this, localText(QStringLiteral("请提供至少一种联系方式")));
        return;
    }
    if (NSStringExtension::isEmpty(suggestion)) {
        UIViewControllerHudTips::hud_showNormalTips(this, localText(QStringLiteral("请输入建议内容")));
        return;
    }
    resetResponder();
    UIViewControllerHudTips::hud_showMessage(this, localText(QStringLiteral("正在提交...")));
    // Made at the first submit and kept for later ones. The form owns the client and is also its
    // delegate, so the answer arrives in httpClient below.
    if (!m_createFeedBackPostClient) {
        m_createFeedBackPostClient = std::make_unique<CreateFeedBackPostClient>();
        m_createFeedBackPostClient->setDelegate(this);
    }
    m_createFeedBackPostClient->createFeedBack(feedbackBody(suggestion, email, qq, phone));
}

void SuggestionViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    // Answers from any client but the form's own are ignored, before they can touch the HUD or the
    // texts.
    if (client != m_createFeedBackPostClient.get())
        return;
    UIViewControllerHudTips::hud_hide(this);
    // A suggestion refused inside a 200 is not taken: the form keeps its texts and says why.
    const AnswerVerdict verdict = response.verdict(AnswerRule::NetworkEnvelope);
    if (verdict.accepted()) {
        resetText();
        resetResponder();
        platform::NavigationController *navigation = navigationController();
        if (!navigation)
            return;
        // On the navigation's view, so the tip stays after this page has gone.
        UIViewHudTips::hud_showNormalTips(navigation->view(), localText(QStringLiteral("已经反馈，感谢您的建议")));
        navigation->popViewController(true);
        return;
    }
    // The service's own message comes first. The verdict's general text stands in only for a
    // network answer without one; if there is still no text, the HUD goes and no tip follows.
    QString message = ApiEnvelope::message(response);
    if (message.isEmpty() && response.responseType == HttpClientResponse::Network)
        message = verdict.failureText();
    if (!message.isEmpty())
        UIViewControllerHudTips::hud_showNormalTips(this, message);
}

void SuggestionViewController::onReturnBtnTap(platform::Button *)
{
    // Emptied before the pop, so a form that is kept and shown again starts blank.
    resetText();
    resetResponder();
    if (navigationController())
        navigationController()->popViewController(true);
}
