#include "author/tablet/EditNovelIntroViewController.h"

#include "account/screens/AccountScreenKit.h"
#include "author/tablet/MineNovelRules.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextView.h"

#include <QPalette>
#include <QPlainTextEdit>

using AccountScreenKit::localString;

namespace {
const QColor kPlaceholder(190, 190, 190);
constexpr qreal kEditNovelIntroMargin = 20;
constexpr qreal kButtonHeight = 40;
} // namespace

EditNovelIntroViewController::EditNovelIntroViewController(QObject *parent) : ZRBaseViewController(parent) {}

EditNovelIntroViewController::~EditNovelIntroViewController()
{
    m_delegate = nullptr;
}

void EditNovelIntroViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    platform::View *root = view();
    navView()->hide();
    contentView()->hide();
    root->setBackgroundColor(QColor(38, 38, 38));
    root->layer()->setCornerRadius(8);
    root->layer()->setMasksToBounds(true);

    m_titleLabel = AccountScreenKit::makeLabel(root, QRectF(), QString(), AppFont::hyQiHei(16), Qt::white);
    m_titleLabel->hide();
    m_contentTextView = new platform::TextView(QRectF(), root);
    m_contentTextView->setFont(AppFont::hyQiHei(14));
    m_contentTextView->setBackgroundColor(Qt::white);
    m_contentTextView->layer()->setCornerRadius(5);
    m_contentTextView->layer()->setMasksToBounds(true);
    QPalette palette = m_contentTextView->editor()->palette();
    palette.setColor(QPalette::PlaceholderText, kPlaceholder);
    palette.setColor(QPalette::Text, Palette::textDark);
    m_contentTextView->editor()->setPalette(palette);

    auto makeButton = [&](const QString &title, int tag, const QColor &colour) {
        platform::Button *button = AccountScreenKit::makeCardButton(root, title, tag, colour);
        connect(button, &platform::Button::touchUpInside, this, [this, button] { btnPress(button); });
        return button;
    };
    m_sureBtn = makeButton(QStringLiteral("修改"), SureTag, QColor(252, 135, 39));
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, QColor(110, 110, 110));

    root->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { hideKeyWord(); }, this));
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, platform::Keyboard::willShowNotification, [this](const platform::Notification &) {
        if (m_delegate)
            m_delegate->EditNovelIntroViewControllerDelegateKeyboardShowOrHide(true);
    });
    center.observe(this, platform::Keyboard::willHideNotification, [this](const platform::Notification &) {
        if (m_delegate)
            m_delegate->EditNovelIntroViewControllerDelegateKeyboardShowOrHide(false);
    });
    layoutPopup();
}

void EditNovelIntroViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    layoutPopup();
}

void EditNovelIntroViewController::layoutPopup()
{
    if (!m_sureBtn)
        return;
    const qreal w = view()->width();
    const qreal h = view()->height();
    m_titleLabel->setFrame(QRectF(kEditNovelIntroMargin, 16, w - 2 * kEditNovelIntroMargin, 30));
    const qreal textTop = 58;
    const qreal buttonsTop = h - kButtonHeight - 18;
    m_contentTextView->setFrame(QRectF(kEditNovelIntroMargin, textTop, w - 2 * kEditNovelIntroMargin, buttonsTop - textTop - 16));
    const qreal buttonWidth = (w - 3 * kEditNovelIntroMargin) / 2;
    m_sureBtn->setFrame(QRectF(kEditNovelIntroMargin, buttonsTop, buttonWidth, kButtonHeight));
    m_cancelBtn->setFrame(QRectF(2 * kEditNovelIntroMargin + buttonWidth, buttonsTop, buttonWidth, kButtonHeight));
}

void EditNovelIntroViewController::setInitParam(const QString &title, const QString &textViewPlaceholderString,
                                                const QString &textViewContentString)
{
    if (!isViewLoaded())
        view();
    m_titleLabel->setText(title);
    m_titleLabel->show();
    m_contentTextView->setPlaceholder(textViewPlaceholderString);
    if (!textViewContentString.isEmpty())
        m_contentTextView->setText(textViewContentString);
}

void EditNovelIntroViewController::hideKeyWord()
{
    m_contentTextView->resignFirstResponder();
}

void EditNovelIntroViewController::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    const QString text = m_contentTextView->text();
    if (sender->tag() == SureTag) {
        const QString problem = MineNovelRules::introProblem(text);
        if (!problem.isEmpty()) {
            UIViewZRProgressHUB::showHUDWithDetailText(view(), localString(problem), 1);
            return;
        }
    }
    if (m_delegate)
        m_delegate->EditNovelIntroViewControllerDelegateSendMsg(text, sender->tag());
}
