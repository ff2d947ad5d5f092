#include "comments/media/MediaShortCommentInputForms.h"

#include "comments/model/MediaCommentFormViewModels.h"
#include "comments/phone/EmoticonPicker.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"

namespace {
constexpr qreal kRightWithType = 80;
constexpr qreal kIconSide = 30;
} // namespace

MediaShortCommentInputFormBase::MediaShortCommentInputFormBase(std::weak_ptr<MediaCommentFormViewModel> model)
    : m_model(std::move(model))
{
}

MediaShortCommentInputFormBase::~MediaShortCommentInputFormBase()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

platform::TextField *MediaShortCommentInputFormBase::textField() const
{
    return m_textField.data();
}

platform::Button *MediaShortCommentInputFormBase::sendButton() const
{
    return m_sendButton.data();
}

platform::Button *MediaShortCommentInputFormBase::iconButton() const
{
    return m_iconButton.data();
}

EmoticonPicker *MediaShortCommentInputFormBase::iconContainerView() const
{
    return m_iconContainerView.data();
}

void MediaShortCommentInputFormBase::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(QColor(0, 0, 0, 90));
    auto *background = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tapBgView(); }, this);
    root->addGestureRecognizer(background);

    m_iconContainerView = new EmoticonPicker;
    m_iconContainerView->setBackgroundColor(QColor(245, 245, 245));
    root->addSubview(m_iconContainerView);

    m_formContainerView = new platform::View;
    m_formContainerView->setBackgroundColor(Palette::textDark);
    root->addSubview(m_formContainerView);
    m_textContainerView = new platform::View;
    m_textContainerView->setBackgroundColor(Qt::white);
    m_textContainerView->layer()->setBorderWidth(hairline());
    m_textContainerView->layer()->setBorderColor(QColor(200, 200, 200));
    m_textContainerView->layer()->setCornerRadius(4);
    m_formContainerView->addSubview(m_textContainerView);
    m_textField = new platform::TextField;
    m_textField->setFont(AppFont::hyQiHei(14));
    m_textField->setPlaceholder(localText("说点什么吧"));
    m_textContainerView->addSubview(m_textField);
    m_iconContainerView->setTextField(m_textField);
    m_iconButton = new platform::Button;
    m_formContainerView->addSubview(m_iconButton);
    // Taps on the bar and the pad are theirs, not the background's.
    for (platform::View *part :
         {static_cast<platform::View *>(m_formContainerView), static_cast<platform::View *>(m_iconContainerView)})
        part->addGestureRecognizer(new platform::TapGestureRecognizer([](platform::TapGestureRecognizer *) {}, this));
    m_sendButton = new platform::Button;
    m_sendButton->setTitle(localText("发射"));
    m_sendButton->setTitleFont(AppFont::hyQiHei(15));
    m_sendButton->setTitleColor(Qt::white);
    m_sendButton->setBackgroundColor(Palette::actionOrange);
    m_sendButton->layer()->setCornerRadius(4);
    m_formContainerView->addSubview(m_sendButton);
    connect(m_iconButton, &platform::Button::touchUpInside, this, [this] { tapIcon(); });
    connect(m_sendButton, &platform::Button::touchUpInside, this, [this] { tapPost(); });
    connect(m_textField, &platform::TextField::editingDidBegin, this, [this] { updateIcon(); });
    connect(m_textField, &platform::TextField::editingDidEnd, this, [this] { updateIcon(); });

    const std::shared_ptr<MediaCommentFormViewModel> model = m_model.lock();
    if (!model)
        return;
    if (!model->replyUserName().isNull())
        m_textField->setText(localText(model->replyUserName()));
    QPointer<MediaShortCommentInputFormBase> self(this);
    m_subscriptions << model->type().signal().subscribe([self](qint64 type) {
        if (!self)
            return;
        self->m_formRightConstraint = type == 1 ? kRightWithType : 0;
        self->layoutForm();
    });
    m_subscriptions << model->postSignal().subscribe([self](const QString &value) {
        if (!self)
            return;
        UIViewControllerHudTips::hud_hide(self.data());
        if (value != QLatin1String("200") && value != QLatin1String("201"))
            return; // the page shows the message; the text stays
        self->m_textField->setText(QString());
        if (const auto live = self->m_model.lock())
            live->closeShortCmtForm();
    });
    updateIcon();
    layoutForm();
    if (model->openWithKeyboard())
        m_textField->becomeFirstResponder();
}

void MediaShortCommentInputFormBase::viewWillAppear(bool)
{
    auto &center = platform::NotificationCenter::defaultCenter();
    QPointer<MediaShortCommentInputFormBase> self(this);
    center.addObserver(this, platform::Keyboard::willShowNotification, [self](const platform::Notification &notice) {
        if (!self)
            return;
        // The bar rests on the keyboard, which covers the pad.
        const qreal keyboard = notice.userInfo.value(QStringLiteral("frame")).toRectF().height();
        self->m_containerBottonSpace = std::max<qreal>(keyboard - kPadHeight, 0);
        self->layoutForm();
        self->updateIcon();
    });
    center.addObserver(this, platform::Keyboard::willHideNotification, [self](const platform::Notification &) {
        if (!self)
            return;
        self->m_containerBottonSpace = 0;
        self->layoutForm();
        self->updateIcon();
    });
}

void MediaShortCommentInputFormBase::viewDidAppear(bool)
{
    if (m_iconContainerView)
        m_iconContainerView->updatePageCount();
}

void MediaShortCommentInputFormBase::viewDidDisappear(bool)
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void MediaShortCommentInputFormBase::viewDidLayoutSubviews()
{
    layoutForm();
}

void MediaShortCommentInputFormBase::layoutForm()
{
    if (!m_formContainerView)
        return;
    const QRectF box = view()->bounds();
    const qreal padTop = box.height() - kPadHeight;
    m_iconContainerView->setFrame(QRectF(0, padTop, box.width(), kPadHeight));
    m_formContainerView->setFrame(QRectF(0, padTop - m_containerBottonSpace - kBarHeight, box.width(), kBarHeight));
    const qreal right = std::max<qreal>(m_formRightConstraint, 70);
    m_iconButton->setFrame(QRectF(8, (kBarHeight - kIconSide) / 2, kIconSide, kIconSide));
    const qreal textLeft = 8 + kIconSide + 8;
    m_textContainerView->setFrame(QRectF(textLeft, 8, std::max<qreal>(box.width() - textLeft - right, 40), kBarHeight - 16));
    m_textField->setFrame(QRectF(6, 0, m_textContainerView->frame().width() - 12, kBarHeight - 16));
    m_sendButton->setFrame(QRectF(box.width() - right + 8, 8, right - 16, kBarHeight - 16));
}

void MediaShortCommentInputFormBase::updateIcon()
{
    if (!m_iconButton)
        return;
    // With the keyboard up the toggle offers the pad, and the other way round.
    const QImage picture = m_textField->isFirstResponder()
                               ? platform::imageNamed(QStringLiteral("VIDivi008.png"))
                               : IcomoonIcon::imageSizeColorOfKeyboardOFont(QSizeF(kIconSide, kIconSide), Qt::white, 16);
    m_iconButton->setImage(picture);
}

void MediaShortCommentInputFormBase::tapBgView()
{
    if (const auto model = m_model.lock())
        model->closeShortCmtForm();
}

void MediaShortCommentInputFormBase::tapIcon()
{
    updateIcon();
    if (m_textField->isFirstResponder())
        m_textField->resignFirstResponder();
    else
        m_textField->becomeFirstResponder();
}

void MediaShortCommentInputFormBase::tapPost()
{
    const QString text = m_textField->text();
    if (text.isEmpty()) {
        UIViewControllerHudTips::hud_showNormalTips(this, localText("不能发表空评论！"));
        return;
    }
    const auto model = m_model.lock();
    if (!model)
        return;
    UIViewControllerHudTips::hud_show(this);
    model->postCmt(text);
}

ComicShortCommentInputFormViewController *ComicShortCommentInputFormViewController::instanceWithViewModel(
    const std::shared_ptr<ComicShortCommentInputFormViewModel> &model)
{
    return new ComicShortCommentInputFormViewController(model);
}

MediaShortCommentInputFormViewController *MediaShortCommentInputFormViewController::instanceWithViewModel(
    const std::shared_ptr<MediaShortCommentInputFormViewModel> &model)
{
    return new MediaShortCommentInputFormViewController(model);
}
