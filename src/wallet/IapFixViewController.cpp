/*
 * Prepares and sends a recharge problem report: it reads the store receipt from disk, asks the
 * store for a refreshed one, writes what it found into an editable text and posts that text as
 * feedback. viewDidLoad starts the refresh with the submit button disabled, and requestDidFinish
 * or requestDidFail enables it. fillText and textReplaced share m_filling and m_shownText to tell
 * the page's own writing from the user's edits. The answer to a submission arrives in httpClient,
 * which leaves the page on success and otherwise keeps it open.
 */
#include "wallet/IapFixViewController.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/InstallationRequests.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/web/SuggestionViewController.h"
#include "wallet/WalletBar.h"
#include "wallet/WalletResult.h"

#include <QFile>
#include <QKeyEvent>

#include <QPlainTextEdit>
#include <algorithm>

IapFixViewController *IapFixViewController::instance()
{
    return new IapFixViewController(platform::PaymentQueue::defaultQueue());
}

IapFixViewController::IapFixViewController(platform::PaymentQueue &queue, QObject *parent)
    : platform::ViewController(parent), m_queue(queue)
{
    setHidesBottomBarWhenPushed(true);
}

// Defaulted here rather than in the header, because the unique_ptr members need the complete types
// that the header only forward-declares.
IapFixViewController::~IapFixViewController() = default;

QString IapFixViewController::receiptText(const QString &current, const QString &refreshed)
{
    // Null, not empty, stands for a missing receipt. Two equal receipts are shown once, and two
    // different ones are shown side by side under their own labels.
    if (!current.isNull() && !refreshed.isNull()) {
        if (current == refreshed)
            return QStringLiteral("收据:【%1】").arg(current);
        return QStringLiteral("当前收据: 【%1】 刷新后收据:【%2】").arg(current, refreshed);
    }
    // At most one receipt is non-null from here on, so at most one of the assignments below
    // replaces this default.
    QString text = QStringLiteral("查询不到收据");
    if (!current.isNull())
        text = QStringLiteral("当前收据: 【%1】").arg(current);
    if (!refreshed.isNull())
        text = QStringLiteral("刷新后收据:【%1】").arg(refreshed);
    return text;
}

QVariantMap IapFixViewController::feedbackBody(const QString &text)
{
    // The page has no contact fields; the service files these reports by the fixed
    // contact values, an empty address and the account id inside the text.
    return SuggestionViewController::feedbackBody(text, QString(), QStringLiteral("1"), QStringLiteral("123456"));
}

QString IapFixViewController::readReceipt() const
{
    QFile file(m_queue.receiptPath());
    // A file that cannot be opened gives a null string, which receiptText takes as no receipt.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Base64 lets arbitrary bytes stand in a text: the bytes 01 02 03 become AQID.
    return QString::fromLatin1(file.readAll().toBase64());
}

void IapFixViewController::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    m_bar = std::make_unique<WalletBar>(WalletBar::make(root, localText(QStringLiteral("提交内购收据凭证")), false));
    connect(m_bar->back, &platform::Button::touchUpInside, this, &IapFixViewController::onReturnBtnTap);
    m_sugText = new platform::TextView(QRectF(), root);
    SuggestionViewController::styleSuggestionText(m_sugText);
    m_sugText->setPlaceholder(localText(QStringLiteral("请描述您遇到的充值问题")));
    // The filter goes on the inner editor, since eventFilter compares the watched object with that
    // widget and not with the text view around it.
    m_sugText->editor()->installEventFilter(this);
    connect(m_sugText, &platform::TextView::textChanged, this, &IapFixViewController::textReplaced);
    m_commitBtn = new platform::Button(root);
    m_commitBtn->setTitle(localText(QStringLiteral("确认提交")));
    m_commitBtn->setTitleColor(Qt::white);
    m_commitBtn->setTitleFont(AppFont::hyQiHei(16));
    m_commitBtn->setBackgroundColor(Palette::brandRed);
    m_commitBtn->layer()->setCornerRadius(4);
    connect(m_commitBtn, &platform::Button::touchUpInside, this, &IapFixViewController::onSubmitBtnTap);
    root->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { onViewTap(); }, root));
    viewDidLayoutSubviews();

    // Read before the refresh starts, so that m_currentReceipt keeps the earlier state for
    // requestDidFinish to set against the new one.
    m_currentReceipt = readReceipt();
    // Submitting waits for the refresh to end, whether it succeeds or fails.
    m_commitBtn->setEnabled(false);
    // Held in a member so that the request outlives this method; its outcome comes back to this
    // page as the delegate.
    m_refresh = std::make_unique<platform::ReceiptRefreshRequest>(m_queue, QVariantMap(), this);
    m_refresh->start();
    UIViewControllerHudTips::hud_showMessage(this, localText(QStringLiteral("向AppStore请求内购收据记录...")));
    // m_refreshReceipt is still null, so for now the text shows the current receipt alone or the
    // line for none found.
    fillText();
}

void IapFixViewController::viewDidLayoutSubviews()
{
    if (!m_bar)
        return;
    const QSizeF size = view()->frame().size();
    m_bar->layout(size.width());
    const qreal top = WalletBar::kHeight + 15;
    // The 100 kept below the text holds a gap of 20, the button's 40 and 40 more. With top at 80
    // and a height of 600, the text is 420 high and the button runs from 520 to 560. On a short
    // page the text stays at 120 and the button may move past the lower edge.
    const qreal textHeight = std::max<qreal>(120, size.height() - top - 100);
    m_sugText->setFrame(QRectF(15, top, size.width() - 30, textHeight));
    m_commitBtn->setFrame(QRectF(15, top + textHeight + 20, size.width() - 30, 40));
}

void IapFixViewController::fillText()
{
    // Writing the text can trigger textChanged, and the flag makes textReplaced ignore it.
    // m_shownText is then read back from the view, so the next edit is compared with what is
    // really shown.
    m_filling = true;
    m_sugText->setText(receiptText(m_currentReceipt, m_refreshReceipt));
    m_filling = false;
    m_shownText = m_sugText->text();
}

void IapFixViewController::textReplaced(const QString &text)
{
    if (m_filling || text == m_shownText)
        return;
    // What the change put in: the new text between what it kept before and after.
    const qsizetype limit = std::min(text.size(), m_shownText.size());
    // Counts the common start, then the common end of what remains. From "abcd" to "abXd", head is
    // 2 and tail is 1, so "X" is logged. A plain deletion logs an empty string.
    qsizetype head = 0;
    while (head < limit && text.at(head) == m_shownText.at(head))
        ++head;
    qsizetype tail = 0;
    // The bound limit - head keeps the start and the end from overlapping: from "aa" to "aaa",
    // head is 2 and tail stays 0, so one "a" is logged.
    while (tail < limit - head && text.at(text.size() - 1 - tail) == m_shownText.at(m_shownText.size() - 1 - tail))
        ++tail;
    m_shownText = text;
    Log::info(QStringLiteral("-------  text: %1").arg(text.mid(head, text.size() - head - tail)));
}

void IapFixViewController::textFieldDoneEditing(QWidget *sender)
{
    // The cast gives null for other widgets and for a null sender; the former lose keyboard focus
    // and the latter is ignored.
    if (auto *textView = qobject_cast<platform::TextView *>(sender))
        textView->resignFirstResponder();
    else if (sender)
        sender->clearFocus();
}

void IapFixViewController::requestDidFinish(platform::StoreRequest *)
{
    UIViewControllerHudTips::hud_hide(this);
    m_commitBtn->setEnabled(true);
    // Reads the same path again after the refresh; if the content is unchanged, receiptText shows
    // it only once.
    m_refreshReceipt = readReceipt();
    fillText();
}

void IapFixViewController::requestDidFail(platform::StoreRequest *, const QString &errorDescription)
{
    UIViewControllerHudTips::hud_hide(this);
    // A failed refresh does not block the report: the text filled in viewDidLoad stays and can be
    // sent.
    m_commitBtn->setEnabled(true);
    platform::AlertView::alert(QStringLiteral(":-("),
                               localText(QStringLiteral("请求刷新内购收据记录出错：%1").arg(errorDescription)),
                               QStringLiteral("确认"), {})
        ->show();
}

void IapFixViewController::resetResponder()
{
    m_sugText->resignFirstResponder();
}

void IapFixViewController::onViewTap()
{
    resetResponder();
}

bool IapFixViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A typed line feed ends the editing instead of going into the text.
    if (m_sugText && watched == m_sugText->editor() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Log::info(QStringLiteral("-------  text: \n"));
            resetResponder();
            // Returning true keeps the key from the editor. Only key presses are caught, so line
            // breaks that are pasted in stay in the text.
            return true;
        }
    }
    return platform::ViewController::eventFilter(watched, event);
}

void IapFixViewController::onReturnBtnTap()
{
    resetResponder();
    if (navigationController())
        navigationController()->popViewController(true);
}

void IapFixViewController::onSubmitBtnTap()
{
    const QString text = m_sugText->text();
    // Trimming serves this test only: a text of nothing but spaces is refused, while an accepted
    // one is sent with its spacing intact.
    if (text.trimmed().isEmpty()) {
        UIViewControllerHudTips::hud_showTips(this, localText(QStringLiteral("请输入建议内容")), 1);
        return;
    }
    resetResponder();
    UIViewControllerHudTips::hud_showMessage(this, localText(QStringLiteral("正在提交...")));
    // The client is made at the first submission and used again for later ones.
    if (!m_createFeedBackPostClient) {
        m_createFeedBackPostClient = std::make_unique<CreateFeedBackPostClient>();
        m_createFeedBackPostClient->setDelegate(this);
    }
    m_createFeedBackPostClient->createFeedBack(feedbackBody(text));
}

void IapFixViewController::httpClient(BaseHttpClient *, const HttpClientResponse &response)
{
    // Taken down before the answer is examined, so the progress message goes away on success and
    // failure alike.
    UIViewControllerHudTips::hud_hide(this);
    if (response.accepted(AnswerRule::StoredOrNetworkEnvelope)) {
        resetResponder();
        platform::NavigationController *navigation = navigationController();
        if (!navigation)
            return;
        // On the navigation's view, so the tip stays after this page has gone.
        UIViewHudTips::hud_showTips(navigation->view(), localText(QStringLiteral("已经提交，我们会尽快处理。")), 1);
        navigation->popViewController(true);
        return;
    }
    const QString msg = WalletResult::message(response);
    // The page and its text stay for another try; an empty message shows no tip.
    if (!msg.isEmpty())
        UIViewControllerHudTips::hud_showTips(this, msg, 1);
}
