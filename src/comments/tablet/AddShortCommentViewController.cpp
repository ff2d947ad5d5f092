/*
 * Posts a short text from a tablet popup: a new comment on a novel, or a reply to a short comment
 * or to a review. The mode picks which of three weakly held models confirm() posts through. Models
 * must be set before the view loads, because their answer signals are subscribed then, while the
 * mode is not acted on until confirm().
 */
#include "comments/tablet/AddShortCommentViewController.h"

#include "comments/model/CommentDetailModels.h"
#include "comments/model/CommentFormChecks.h"
#include "comments/model/NovelCommentViewModel.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

AddShortCommentViewController::AddShortCommentViewController(QObject *parent) : TabletCommentPopup(kSize, parent)
{
}

AddShortCommentViewController::~AddShortCommentViewController()
{
    m_delegate = nullptr;
}

void AddShortCommentViewController::viewDidLoad()
{
    TabletCommentPopup::viewDidLoad();
    addContentTextView(15);
    // The list is empty only if setInitParam() was not called before loading; three null texts
    // still make a list of three. The text view has to exist by now, as the call writes to it.
    if (!m_pendingInit.isEmpty())
        setInitParam(m_pendingInit.value(0), m_pendingInit.value(1), m_pendingInit.value(2));
    initViewModelSingal();
    view()->setNeedsLayout();
}

void AddShortCommentViewController::layoutPopup(QSizeF size)
{
    using Metrics = TabletPopupMetrics;
    contentTextView()->setFrame(QRectF(Metrics::kMargin, Metrics::kContentTop, size.width() - 2 * Metrics::kMargin,
                                       size.height() - Metrics::kContentTop - Metrics::kInputsBottom));
}

// Listens to each model still alive, whatever the mode, so a mode changed after loading still gets
// its answer.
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
    // A second call before loading replaces all three texts, and translation waits until they are
    // applied.
    if (!isViewLoaded()) {
        // A popup the hub made hears its texts before it is presented.
        m_pendingInit = {title, placeholder, text};
        return;
    }
    titleLabel()->setText(localText(title));
    contentTextView()->setPlaceholder(localText(placeholder));
    contentTextView()->setText(localText(text));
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
    // A branch needs both the mode and its own model. Mode 1 with only a novel model fails all
    // three tests and ends in tellCannotSend(), as does a mode above 2.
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
        tellCannotSend();
    }
}

// With a delegate set the host is not told from here; without one the host gets the tag but not
// the text.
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
