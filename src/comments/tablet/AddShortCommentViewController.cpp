#include "comments/tablet/AddShortCommentViewController.h"

#include "comments/model/CommentDetailModels.h"
#include "comments/model/CommentFormChecks.h"
#include "comments/model/NovelCommentViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QPlainTextEdit>

namespace {

QString local(const QString &text)
{
    return text.isNull() ? text : LocaleService::sharedInstance().localString(text);
}

} // namespace

AddShortCommentViewController::AddShortCommentViewController(QObject *parent) : TabletCommentPopup(kSize, parent) {}

AddShortCommentViewController::~AddShortCommentViewController()
{
    m_delegate = nullptr;
}

void AddShortCommentViewController::viewDidLoad()
{
    TabletCommentPopup::viewDidLoad();
    m_contentTextView = new platform::TextView;
    m_contentTextView->setFont(AppFont::hyQiHei(15));
    m_contentTextView->setBackgroundColor(Qt::white);
    m_contentTextView->layer()->setCornerRadius(5);
    m_contentTextView->layer()->setMasksToBounds(true);
    view()->addSubview(m_contentTextView);
    if (!m_pendingInit.isEmpty())
        setInitParam(m_pendingInit.value(0), m_pendingInit.value(1), m_pendingInit.value(2));
    initViewModelSingal();
    view()->setNeedsLayout();
}

void AddShortCommentViewController::layoutPopup(QSizeF size)
{
    m_contentTextView->setFrame(QRectF(20, 46, size.width() - 40, size.height() - 46 - 60));
}

void AddShortCommentViewController::initViewModelSingal()
{
    QPointer<AddShortCommentViewController> self(this);
    const auto answered = [self](const QString &text) {
        if (self)
            self->postAnswered(text);
    };
    if (const auto model = m_novelModel.lock())
        keep(model->postSignal().subscribe(answered));
    if (const auto model = m_shortModel.lock())
        keep(model->postReplaySignal().subscribe(answered));
    if (const auto model = m_longModel.lock())
        keep(model->postReplaySignal().subscribe(answered));
}

void AddShortCommentViewController::setInitParam(const QString &title, const QString &placeholder, const QString &text)
{
    if (!isViewLoaded()) {
        // A popup the hub made hears its texts before it is presented.
        m_pendingInit = {title, placeholder, text};
        return;
    }
    titleLabel()->setText(local(title));
    m_contentTextView->setPlaceholder(local(placeholder));
    m_contentTextView->setText(local(text));
}

QString AddShortCommentViewController::currentText() const
{
    return m_contentTextView ? m_contentTextView->text() : QString();
}

void AddShortCommentViewController::confirm()
{
    if (isSending())
        return;
    const QString text = currentText();
    if (const std::optional<QString> refusal = CommentFormChecks::tabletShortCommentRefusal(text))
        return showTip(*refusal, kCheckTipSeconds);
    const QString trimmed = NSStringExtension::trim(text);
    const auto novel = m_novelModel.lock();
    const auto shortModel = m_shortModel.lock();
    const auto longModel = m_longModel.lock();
    if (m_mode == NewComment && novel) {
        beginSending();
        novel->postShortCmt(trimmed);
    } else if (m_mode == ReplyToShort && shortModel) {
        beginSending();
        shortModel->postShortReplayCmt(trimmed);
    } else if (m_mode == ReplyToLong && longModel) {
        beginSending();
        longModel->postLongReplayCmt(trimmed);
    } else {
        // Nothing could go out: staying open says so, where closing would claim a post.
        showTip(LocaleService::sharedInstance().localString(QStringLiteral("暂时无法发送，请稍后再试")), kCheckTipSeconds);
    }
}

void AddShortCommentViewController::tellPublished(const QString &text, qint64 tag)
{
    if (m_delegate)
        m_delegate->AddShortCommentViewControllerDelegatePublish(text, tag);
    else
        tellHostPublished(tag);
}

void AddShortCommentViewController::tellKeyboard(bool shown)
{
    if (m_delegate)
        m_delegate->AddShortCommentViewControllerDelegateKeyboardShowOrHide(shown);
    else
        tellHostKeyboard(shown);
}

void AddShortCommentViewController::hideKeyWord()
{
    if (m_contentTextView)
        m_contentTextView->resignFirstResponder();
}

bool AddShortCommentViewController::isEditing() const
{
    return m_contentTextView && m_contentTextView->editor()->hasFocus();
}
