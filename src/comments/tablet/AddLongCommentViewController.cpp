/*
 * Runs the tablet popup in which a reader rates a novel with stars and writes a titled review.
 * Loading builds the inputs and subscribes to the novel model's post signal, which carries the
 * answer to postAnswered(). A touch on the stars updates the score that confirm() later checks and
 * posts along with the two texts. Published and keyboard news goes to the delegate, or to the host
 * when there is none.
 */
#include "comments/tablet/AddLongCommentViewController.h"

#include "comments/model/CommentFormChecks.h"
#include "comments/model/NovelCommentViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

namespace {

const QString kRateHint = QStringLiteral("滑动星星评分");
constexpr qreal kStarsWidth = 150;
constexpr qreal kStarsHeight = 26;

} // namespace

AddLongCommentViewController::AddLongCommentViewController(QObject *parent) : TabletCommentPopup(kSize, parent)
{
}

AddLongCommentViewController::~AddLongCommentViewController()
{
    m_delegate = nullptr;
}

void AddLongCommentViewController::viewDidLoad()
{
    TabletCommentPopup::viewDidLoad();
    m_startRatingView = new ZRStarRatingView(QRectF(0, 0, kStarsWidth, kStarsHeight));
    m_startRatingView->setIsEnableChange(true);
    m_startRatingView->setDelegate(this);
    m_startRatingView->changeStarForegroundViewWithScore(0);
    m_startRatingTipLabel = new platform::Label;
    m_startRatingTipLabel->setFont(AppFont::hyQiHei(15));
    m_startRatingTipLabel->setTextColor(Qt::white);
    m_startRatingTipLabel->setText(localText(kRateHint));
    m_titleTextField = new platform::TextField;
    m_titleTextField->setFont(AppFont::hyQiHei(14));
    styleInput(m_titleTextField);
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_startRatingView, m_startRatingTipLabel, m_titleTextField})
        view()->addSubview(part);
    addContentTextView(14);
    setCommentId(0);
    setInitParam(QStringLiteral("发表评论"), QStringLiteral("请输入评论内容，不超过1000个中文字符"),
                 QStringLiteral("请输入评论标题，不超过20个中文字符"));
    // The QPointer makes an answer that arrives after the popup is gone do nothing. The model is
    // subscribed to only here: one set after loading could still be posted through by confirm(),
    // but its answer would not be heard.
    QPointer<AddLongCommentViewController> self(this);
    if (const auto model = m_novelModel.lock())
        keep(model->postSignal().subscribe([self](const QString &text) {
            if (self)
                self->postAnswered(text);
        }));
    view()->setNeedsLayout();
}

void AddLongCommentViewController::layoutPopup(QSizeF size)
{
    const qreal w = size.width();
    FrameColumn column(w, 50, TabletPopupMetrics::kMargin, 10);
    const QRectF starsRow = column.next(20, kStarsWidth, kStarsHeight);
    m_startRatingView->setFrame(starsRow);
    m_startRatingTipLabel->setFrame(QRectF(starsRow.right() + 10, starsRow.top(), w - 50 - kStarsWidth, kStarsHeight));
    column.skip(2);
    m_titleTextField->setFrame(column.next(34));
    contentTextView()->setFrame(column.nextTo(size.height() - TabletPopupMetrics::kInputsBottom));
}

// Texts given before the view loads are dropped, not kept, and viewDidLoad() then puts in its own.
// Call this after loading to replace them.
void AddLongCommentViewController::setInitParam(const QString &title, const QString &placeholder,
                                                const QString &titlePlaceholder)
{
    if (!isViewLoaded())
        return;
    titleLabel()->setText(localText(title));
    contentTextView()->setPlaceholder(localText(placeholder));
    m_titleTextField->setPlaceholder(localText(titlePlaceholder));
}

// The view reports a fraction, which becomes a whole score with tenths rounded up: 0.42 gives 5.
// Zero or less clears the score and brings the hint back, so confirm() sees the stars as
// untouched.
void AddLongCommentViewController::starRatingView(ZRStarRatingView *, float score)
{
    m_scroe = CommentFormChecks::scoreForFraction(score);
    if (m_scroe <= 0) {
        m_scroe = 0;
        m_startRatingTipLabel->setText(localText(kRateHint));
        return;
    }
    // The stars snap to the whole score the form keeps.
    m_startRatingView->changeStarForegroundViewWithScore(m_scroe);
    setStarLabelText(m_scroe);
}

void AddLongCommentViewController::setStarLabelText(double score)
{
    const QString verdict = CommentFormChecks::tabletScoreVerdict(score);
    // A null verdict leaves the label with the text it already showed.
    if (!verdict.isNull())
        m_startRatingTipLabel->setText(verdict);
}

// The form is checked before the model, so a bad input gets its own refusal even when nothing
// could be sent. The check receives the raw texts, the post the trimmed ones.
void AddLongCommentViewController::confirm()
{
    if (isSending())
        return;
    const QString title = m_titleTextField->text();
    const QString body = currentText();
    const qint64 score = qint64(m_scroe);
    if (const std::optional<QString> refusal = CommentFormChecks::tabletReviewRefusal(title, body, score))
        return showTip(*refusal, kCheckTipSeconds);
    const auto model = m_novelModel.lock();
    if (!model)
        return tellCannotSend();
    // This comes before the post so that the popup already counts as sending when the answer
    // arrives, however soon that is.
    beginSending();
    model->postLongComment(NSStringExtension::trim(title), NSStringExtension::trim(body), score);
}

void AddLongCommentViewController::tellPublished(const QString &text, qint64 tag)
{
    if (m_delegate)
        m_delegate->AddLongCommentViewControllerDelegatePublish(text, tag);
    else
        tellHostPublished(tag);
}

void AddLongCommentViewController::tellKeyboard(bool shown)
{
    if (m_delegate)
        m_delegate->AddLongCommentViewControllerDelegateKeyboardShowOrHide(shown);
    else
        tellHostKeyboard(shown);
}

bool AddLongCommentViewController::isEditing() const
{
    // The title field is made in viewDidLoad(), hence the null test for calls before that.
    return TabletCommentPopup::isEditing() || (m_titleTextField && m_titleTextField->isFirstResponder());
}
