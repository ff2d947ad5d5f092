#include "comments/phone/NovelLongCmtFormViewController.h"

#include "comments/model/CommentFormChecks.h"
#include "comments/model/LongCmtFormViewModel.h"
#include "comments/phone/CommentLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"

namespace {
constexpr qreal kSide = 20;
constexpr qreal kButtonRow = 44;
} // namespace

void NovelLongCmtFormViewController::loadView()
{
    loadRootWithBackdrop(110, [this](platform::View *tapped) { tapBgView(tapped); });
    backgroundView()->setTag(kBackgroundTag);
    platform::View *root = view();

    m_containerView = new platform::View;
    m_containerView->setBackgroundColor(Qt::white);
    m_containerView->layer()->setBorderColor(Palette::grey(210));
    m_containerView->layer()->setCornerRadius(4);
    m_containerView->layer()->setMasksToBounds(true);
    m_headLabel = CommentLook::label(16, Palette::textDark);
    m_headLabel->setTextAlignment(Qt::AlignCenter);
    m_starRatingView = new QKStarRatingView(QRectF(0, 0, 200, 22));
    m_startLabel = CommentLook::label(12, CommentLook::accent());
    m_startLabel->setTextAlignment(Qt::AlignCenter);
    m_titleContainerView = new platform::View;
    m_titleContainerView->layer()->setBorderColor(Palette::grey(210));
    m_titleField = new platform::TextField;
    m_titleField->setFont(AppFont::hyQiHei(14));
    m_titleContainerView->addSubview(m_titleField);
    m_mainTextView = new platform::TextView;
    m_mainTextView->setFont(AppFont::hyQiHei(14));
    m_mainTextView->layer()->setBorderColor(Palette::grey(210));
    m_lineView = new platform::View;
    m_lineView->setBackgroundColor(Palette::grey(210));
    m_buttonDividerView = new platform::View;
    m_buttonDividerView->setBackgroundColor(Palette::grey(210));
    m_cancleButton = new platform::Button;
    m_sureButton = new platform::Button;
    for (platform::Button *button : {m_cancleButton, m_sureButton}) {
        button->setTitleFont(AppFont::hyQiHei(15));
        button->setTitleColor(button == m_sureButton ? CommentLook::accent() : Palette::textGrey);
    }
    connect(m_cancleButton, &platform::Button::touchUpInside, this, [this] { closeForm(); });
    connect(m_sureButton, &platform::Button::touchUpInside, this, [this] { postCmt(); });
    for (platform::View *part : std::initializer_list<platform::View *>{m_headLabel, m_starRatingView, m_startLabel,
                                                                        m_titleContainerView, m_mainTextView, m_lineView,
                                                                        m_buttonDividerView, m_cancleButton, m_sureButton})
        m_containerView->addSubview(part);
    root->addSubview(m_containerView);
}

void NovelLongCmtFormViewController::viewDidLoad()
{
    m_headLabel->setText(localText("撰写书评"));
    m_titleField->setPlaceholder(localText("请输入评论标题"));
    m_mainTextView->setPlaceholder(localText("请输入评论内容"));
    m_cancleButton->setTitle(localText("取消"));
    m_sureButton->setTitle(localText("确定"));
    m_starRatingView->setDelegate(this);
    m_starRatingView->setFontSize(14);
    m_starRatingView->setIsEnableChange(true);
    setScore(kStartScore);
    const qreal hair = hairline();
    for (platform::View *framed : {m_containerView, m_titleContainerView, static_cast<platform::View *>(m_mainTextView)})
        framed->layer()->setBorderWidth(hair);

    hearPostAnswers(m_viewModel->postSignal(), [this] {
        m_posted = true;
        m_viewModel->closeLongCmtForm();
    });
    QPointer<NovelLongCmtFormViewController> self(this);
    // Skips the current value: only a close after this panel opened finishes it.
    bool first = true;
    m_viewModel->longCmtFormOpen()
        .signal()
        .subscribe([self, first](bool open) mutable {
            if (std::exchange(first, false) || open || !self)
                return;
            Q_EMIT self->finished(self->m_posted);
        })
        .disposedWith(this);
}

void NovelLongCmtFormViewController::viewDidLayoutSubviews()
{
    CommentFormViewController::viewDidLayoutSubviews();
    placePanel();
}

void NovelLongCmtFormViewController::placePanel()
{
    const QRectF box = view()->bounds();
    if (m_keyboardHeight > 0) {
        m_bottomSpace = m_keyboardHeight;
        m_containerHeight = box.height() - m_keyboardHeight - 20;
    } else {
        m_containerHeight = kPanelHeight;
        m_bottomSpace = (box.height() - kPanelHeight) / 2;
    }
    const qreal w = box.width() - 2 * kSide;
    const qreal h = m_containerHeight;
    m_containerView->setFrame(QRectF(kSide, box.height() - m_bottomSpace - h, w, h));
    const qreal hair = hairline();
    m_headLabel->setFrame(QRectF(0, 10, w, 22));
    m_starRatingView->setFrame(QRectF((w - 200) / 2, 40, 200, 22));
    m_startLabel->setFrame(QRectF(0, 64, w, 18));
    m_titleContainerView->setFrame(QRectF(12, 88, w - 24, 32));
    m_titleField->setFrame(m_titleContainerView->bounds().adjusted(6, 0, -6, 0));
    const qreal bodyTop = 128;
    m_mainTextView->setFrame(QRectF(12, bodyTop, w - 24, std::max<qreal>(h - bodyTop - kButtonRow - 10, 20)));
    m_lineView->setFrame(QRectF(0, h - kButtonRow, w, hair));
    m_cancleButton->setFrame(QRectF(0, h - kButtonRow + hair, w / 2, kButtonRow - hair));
    m_sureButton->setFrame(QRectF(w / 2, h - kButtonRow + hair, w / 2, kButtonRow - hair));
    m_buttonDividerView->setFrame(QRectF(w / 2, h - kButtonRow, hair, kButtonRow));
}

void NovelLongCmtFormViewController::keyboardWillShow(const QRectF &keyboard)
{
    m_keyboardHeight = keyboard.height();
    placePanel();
}

void NovelLongCmtFormViewController::keyboardWillHide()
{
    m_keyboardHeight = 0;
    placePanel();
}

void NovelLongCmtFormViewController::setScore(int score)
{
    m_score = score;
    m_starRatingView->changeStarForegroundViewWithScore(score);
    m_startLabel->setText(CommentFormChecks::scoreDesc(score));
}

void NovelLongCmtFormViewController::starRatingView(QKStarRatingView *, float score)
{
    setScore(CommentFormChecks::scoreForFraction(score));
}

void NovelLongCmtFormViewController::tapBgView(platform::View *tapped)
{
    if (tapped && tapped->tag() == kBackgroundTag) {
        m_titleField->resignFirstResponder();
        m_mainTextView->resignFirstResponder();
    }
}

void NovelLongCmtFormViewController::closeForm()
{
    m_viewModel->closeLongCmtForm();
}

void NovelLongCmtFormViewController::postCmt()
{
    const QString title = m_titleField->text();
    const QString content = m_mainTextView->text();
    if (refusedWithTip(CommentFormChecks::reviewRefusal(title, content)))
        return;
    m_titleField->resignFirstResponder();
    m_mainTextView->resignFirstResponder();
    showSending();
    m_viewModel->postComment(title, content, m_score);
}
