#include "comments/phone/NovelShortCmtFormViewController.h"

#include "comments/model/CommentFormChecks.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/EmoticonPicker.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"

namespace {
constexpr qreal kIconSide = 30;
constexpr qreal kSendWidth = 64;
} // namespace

void NovelShortCmtFormViewController::loadView()
{
    loadRootWithBackdrop(90, [this](platform::View *) { tapBgView(); });
    platform::View *root = view();

    m_iconContainerView = new EmoticonPicker;
    root->addSubview(m_iconContainerView);

    m_formContainerView = new platform::View;
    m_formContainerView->setBackgroundColor(Palette::grey(60));
    m_iconImageView = new platform::ImageView;
    m_iconImageView->setUserInteractionEnabled(true);
    m_iconImageView->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { tapIcon(); }, m_iconImageView));
    m_textContainerView = new platform::View;
    m_textContainerView->setBackgroundColor(Qt::white);
    m_textContainerView->layer()->setBorderColor(Palette::grey(200));
    m_textContainerView->layer()->setCornerRadius(3);
    m_textField = new platform::TextField;
    m_textField->setFont(AppFont::hyQiHei(14));
    m_textField->setPlaceholder(localText("说点什么吧……"));
    m_textContainerView->addSubview(m_textField);
    m_sendButton = new platform::Button;
    m_sendButton->setTitleFont(AppFont::hyQiHei(15));
    m_sendButton->setTitleColor(Qt::white);
    m_sendButton->setBackgroundColor(CommentLook::accent());
    m_sendButton->layer()->setCornerRadius(3);
    connect(m_sendButton, &platform::Button::touchUpInside, this, [this] { doPostShortCmt(); });
    for (platform::View *part : std::initializer_list<platform::View *>{m_iconImageView, m_textContainerView, m_sendButton})
        m_formContainerView->addSubview(part);
    root->addSubview(m_formContainerView);
}

void NovelShortCmtFormViewController::viewDidLoad()
{
    m_iconContainerView->setTextField(m_textField);
    m_sendButton->setTitle(localText("发射"));
    updateIconImage();
    if (!m_viewModel->replyUserName().isNull())
        m_textField->setText(localText(m_viewModel->replyUserName()));
    QPointer<NovelShortCmtFormViewController> self(this);
    m_viewModel->type()
        .signal()
        .subscribe([self](qint64 type) {
            if (self && type == 1) {
                self->m_formRight = kFormRight;
                self->view()->setNeedsLayout();
            }
        })
        .disposedWith(this);
    hearPostAnswers(m_viewModel->postSignal(), [this] {
        m_textField->setText(QString());
        m_viewModel->closeShortCmtForm();
    });
    m_textContainerView->layer()->setBorderWidth(hairline());
    if (m_viewModel->openWithKeyboard())
        m_textField->becomeFirstResponder();
}

void NovelShortCmtFormViewController::viewDidAppear(bool)
{
    m_iconContainerView->updatePageCount();
    // The keyboard may have come up before the notices were heard.
    if (m_textField->isFirstResponder() && m_bottomSpace == 0)
        platform::Keyboard::postWillShow();
    updateIconImage();
}

void NovelShortCmtFormViewController::viewDidLayoutSubviews()
{
    const QRectF box = view()->bounds();
    CommentFormViewController::viewDidLayoutSubviews();
    m_iconContainerView->setFrame(QRectF(0, box.height() - kPadHeight, box.width(), kPadHeight));
    placeBar(false);
}

void NovelShortCmtFormViewController::placeBar(bool animated)
{
    const QRectF box = view()->bounds();
    const qreal w = box.width();
    const QRectF bar(0, box.height() - kPadHeight - m_bottomSpace - kBarHeight, w, kBarHeight);
    const qreal textLeft = 8 + kIconSide + 8;
    m_iconImageView->setFrame(QRectF(8, (kBarHeight - kIconSide) / 2, kIconSide, kIconSide));
    m_textContainerView->setFrame(
        QRectF(textLeft, 6, std::max<qreal>(w - textLeft - std::max(m_formRight, kSendWidth + 16), 40), kBarHeight - 12));
    m_textField->setFrame(m_textContainerView->bounds().adjusted(6, 0, -6, 0));
    m_sendButton->setFrame(QRectF(w - kSendWidth - 8, 6, kSendWidth, kBarHeight - 12));
    if (!animated) {
        m_formContainerView->setFrame(bar);
        return;
    }
    platform::Animation(1.0).frame(m_formContainerView, bar).start();
}

void NovelShortCmtFormViewController::keyboardWillShow(const QRectF &keyboard)
{
    m_bottomSpace = keyboard.height() - kPadHeight;
    placeBar(true);
    updateIconImage();
}

void NovelShortCmtFormViewController::keyboardWillHide()
{
    m_bottomSpace = 0;
    placeBar(true);
    updateIconImage();
}

void NovelShortCmtFormViewController::updateIconImage()
{
    m_toggleShowsEmoticon = m_textField->isFirstResponder();
    if (m_toggleShowsEmoticon)
        m_iconImageView->setImage(platform::imageNamed(QStringLiteral("VIDivi008.png")));
    else
        m_iconImageView->setImage(IcomoonIcon::imageSizeColorOfKeyboardOFont(QSizeF(kIconSide, kIconSide), Qt::white, 16));
}

void NovelShortCmtFormViewController::tapBgView()
{
    m_viewModel->closeShortCmtForm();
}

void NovelShortCmtFormViewController::tapIcon()
{
    if (m_textField->isFirstResponder())
        m_textField->resignFirstResponder();
    else
        m_textField->becomeFirstResponder();
    updateIconImage();
}

void NovelShortCmtFormViewController::doPostShortCmt()
{
    const QString text = m_textField->text();
    if (refusedWithTip(CommentFormChecks::shortCommentRefusal(text)))
        return;
    showSending();
    m_viewModel->postCmt(text);
}
