/*
 * Lays a centred card over the dimmed reader and passes its two buttons on to the shared view
 * model. viewDidLoad builds the widgets and subscribes to the add result, and
 * viewDidLayoutSubviews places them. An add runs in two halves: tapAdd shows the progress HUD and
 * sends the request, and the answer returns through the subscription to addAnswered. That method
 * either exits the reader or leaves the prompt standing with the reason. Only a signed-in user
 * gets as far as the request.
 */
#include "reader/menus/AddPocketTipsViewController.h"

#include "account/AccountService.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/menus/ReaderMenuScreens.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

constexpr qreal kCardWidth = 300;
constexpr qreal kTitleHeight = 48;
constexpr qreal kTipsHeight = 26;
constexpr qreal kButtonHeight = 46;
const QColor kLineColor(220, 220, 220);
const QColor kAccent(255, 102, 0);

} // namespace

AddPocketTipsViewController *AddPocketTipsViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel)
{
    return new AddPocketTipsViewController(std::move(viewModel));
}

AddPocketTipsViewController::AddPocketTipsViewController(std::shared_ptr<ReaderViewModel> viewModel)
    : m_readerViewModel(std::move(viewModel))
{
    // The view model is required: viewDidLoad and the handlers dereference it without a check.
    Q_ASSERT(m_readerViewModel);
}

AddPocketTipsViewController::~AddPocketTipsViewController()
{
    // The view model is shared and can outlive this prompt, so the subscription is ended here
    // rather than left registered on it.
    m_addToPocket.dispose();
}

void AddPocketTipsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    platform::View *root = view();
    // Alpha 102 of 255 is 40 % black, so the page stays visible behind the card.
    root->setBackgroundColor(QColor(0, 0, 0, 102));
    m_cardView = new platform::View(root);
    m_cardView->setBackgroundColor(Qt::white);
    m_cardView->layer()->setCornerRadius(8);
    // The bottom buttons reach into the card's corners; clipping keeps the corners round.
    m_cardView->layer()->setMasksToBounds(true);

    // Both factories parent the widget to the card, so the frames set later are in card
    // coordinates.
    const auto label = [this](const QString &text, qreal size, const QColor &color) {
        auto *made = new platform::Label(m_cardView);
        made->setText(localText(text));
        made->setFont(AppFont::hyQiHei(size));
        made->setTextColor(color);
        made->setTextAlignment(Qt::AlignCenter);
        return made;
    };
    m_titleLabel = label(QStringLiteral("收藏到书架"), 17, Palette::textDark);
    m_tips1Label = label(QStringLiteral("来都来了，那就收藏一下嘛"), 14, Palette::textGrey);
    m_tips2Label = label(QStringLiteral("下次找人家就方便了o(*////▽////*)q"), 14, Palette::textGrey);
    const auto button = [this](const QString &title, const QColor &color) {
        auto *made = new platform::Button(m_cardView);
        made->setTitle(localText(title));
        made->setTitleFont(AppFont::hyQiHei(14));
        made->setTitleColor(color, platform::Button::State::Normal);
        // darker(130) divides the brightness by 1.3: the accent's red of 255 drops to about 196
        // while pressed.
        made->setTitleColor(color.darker(130), platform::Button::State::Highlighted);
        return made;
    };
    m_cancleButton = button(QStringLiteral("关  闭"), Palette::textGrey);
    m_addButton = button(QStringLiteral("藏  娇 (ﾉ*･ω･)ﾉ"), kAccent);
    // Iterates over the addresses of the members, so that the new views are stored in the members
    // themselves and not in copies of the pointers.
    for (platform::View **line : {&m_line1, &m_line2, &m_vLine}) {
        *line = new platform::View(m_cardView);
        (*line)->setBackgroundColor(kLineColor);
    }
    connect(m_cancleButton, &platform::Button::touchUpInside, this, [this] { tapCancel(); });
    connect(m_addButton, &platform::Button::touchUpInside, this, [this] { tapAdd(); });

    // The callback holds a QPointer instead of a bare this, so an answer that arrives after the
    // prompt is gone is dropped.
    const QPointer<AddPocketTipsViewController> self(this);
    m_addToPocket = m_readerViewModel->addToPocketSignal().subscribe([self](const QVariantMap &result) {
        if (self)
            self->addAnswered(result);
    });
    viewDidLayoutSubviews();
}

void AddPocketTipsViewController::viewDidLayoutSubviews()
{
    // A layout pass can come before viewDidLoad has made the widgets; the card stands for all of
    // them.
    if (!m_cardView)
        return;
    const QRectF box = view()->bounds();
    const qreal thin = hairline();
    // Must equal the sum of the steps y takes below: 48 + 52 + 16 + 46 = 162 plus two hairlines,
    // where 16 is the gap of 8 above and 8 below the tips.
    const qreal height = kTitleHeight + thin + 2 * kTipsHeight + 16 + thin + kButtonHeight;
    // Keeps at least 10 points free on each side: a view 300 wide gets a card of 280.
    const qreal width = qMin(kCardWidth, box.width() - 20);
    m_cardView->setFrame(QRectF((box.width() - width) / 2, (box.height() - height) / 2, width, height));
    qreal y = 0;
    m_titleLabel->setFrame(QRectF(0, y, width, kTitleHeight));
    y += kTitleHeight;
    m_line1->setFrame(QRectF(0, y, width, thin));
    y += thin + 8;
    m_tips1Label->setFrame(QRectF(8, y, width - 16, kTipsHeight));
    y += kTipsHeight;
    m_tips2Label->setFrame(QRectF(8, y, width - 16, kTipsHeight));
    y += kTipsHeight + 8;
    m_line2->setFrame(QRectF(0, y, width, thin));
    y += thin;
    // With a width of 300 and a hairline of 0.5, each button is 149.75 wide. The add button takes
    // whatever remains, so the row ends exactly at the card's edge.
    const qreal half = (width - thin) / 2;
    m_cancleButton->setFrame(QRectF(0, y, half, kButtonHeight));
    m_vLine->setFrame(QRectF(half, y, thin, kButtonHeight));
    m_addButton->setFrame(QRectF(half + thin, y, width - half - thin, kButtonHeight));
}

void AddPocketTipsViewController::tapCancel()
{
    m_readerViewModel->exitReaderViewControllerAndCheckedPocket(false);
}

void AddPocketTipsViewController::tapAdd()
{
    // Checked before the HUD goes up, because without a request no answer would come to hide it.
    // Nothing here resumes the add after the login.
    if (!AccountService::currentAccount()) {
        openLogin();
        return;
    }
    // Shown before the request, so that even an answer delivered during the call finds a HUD to
    // hide.
    UIViewHudTips::hud_show(view());
    m_readerViewModel->addToPocket();
}

void AddPocketTipsViewController::openLogin()
{
    if (platform::Device::isTablet()) {
        // If no screen comes back for the name, nothing is presented and the prompt stays as it
        // is.
        if (platform::ViewController *login = AppService::screenNamed(HubScreenNames::tabletLogin)) {
            auto *sheet = new platform::NavigationController(login);
            sheet->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
            presentViewController(sheet, true);
        }
        return;
    }
    AppService::pushScreenNamed(HubScreenNames::phoneLogin, this);
}

void AddPocketTipsViewController::addAnswered(const QVariantMap &result)
{
    // Hidden first, for success and refusal alike, so the message does not share the view with the
    // progress HUD.
    UIViewHudTips::hud_hide(view());
    if (NSDictionaryExtension::intForKey(result, QStringLiteral("code")) == 1) {
        UIViewHudTips::hud_showNormalTips(view(), localText(QStringLiteral("已经添加，再见，欢迎再回来")));
        m_readerViewModel->exitReaderViewControllerAndCheckedPocket(false);
        return;
    }
    // Any code other than 1 ends here. An answer without "msg" gives an empty string.
    UIViewHudTips::hud_showSlowTips(view(), localText(result.value(QStringLiteral("msg")).toString()));
}
