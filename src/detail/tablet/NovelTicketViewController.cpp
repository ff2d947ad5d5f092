#include "detail/tablet/NovelTicketViewController.h"

#include "data/api/ApiResponse.h"
#include "data/api/UserInterfaceService.h"
#include "detail/tablet/NovelDetailActionViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"

#include <QPlainTextEdit>
#include <QPointer>

using namespace UIViewControllerHudTips;

namespace {

qint64 totalCountOf(const ApiResponse &response)
{
    for (auto it = response.responseHeaderFields.cbegin(); it != response.responseHeaderFields.cend(); ++it) {
        if (it.key().compare(QLatin1String("x-total-count"), Qt::CaseInsensitive) == 0)
            return it.value().toLongLong();
    }
    return 0;
}

} // namespace

NovelTicketViewController::NovelTicketViewController(QObject *parent) : NovelDetailPopupDialog(kSize, parent)
{
}

NovelTicketViewController::~NovelTicketViewController()
{
    m_delegate = nullptr;
    m_headUserTicketCountDisposable.dispose();
}

void NovelTicketViewController::viewDidLoad()
{
    NovelDetailPopupDialog::viewDidLoad();
    m_ticketCountLabel = new platform::Label;
    m_ticketCountLabel->setFont(AppFont::hyQiHei(15));
    m_ticketCountLabel->setTextColor(Qt::white);
    m_descLabel = new platform::Label;
    m_descLabel->setFont(AppFont::hyQiHei(15));
    m_descLabel->setTextColor(Qt::white);
    m_contentTextView = new platform::TextView;
    m_contentTextView->setFont(AppFont::hyQiHei(15));
    styleInput(m_contentTextView);
    for (platform::View *part : std::initializer_list<platform::View *>{m_ticketCountLabel, m_descLabel, m_contentTextView})
        view()->addSubview(part);
    m_sureBtn = makeButton(QStringLiteral("投票一张"), SureTag, Palette::actionOrange);
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, Palette::popupCancel);
    setInitParam(QStringLiteral("给本书投月票"), QStringLiteral("请留下您支持鼓励作者的话"),
                 QStringLiteral("好看！月票支持一下"), QStringLiteral("好作品，需要你的鼓励支持："));
    getTicketCountFromServer();

    QPointer<NovelTicketViewController> self(this);
    keep(novelDetailActionViewModel()->addTicketSignal().subscribe([self](const QString &text) {
        if (self)
            self->ticketAnswered(text);
    }));
    handKeyboardOn();
}

void NovelTicketViewController::layoutDialog(QSizeF size)
{
    FrameColumn column(size.width(), TabletPopupMetrics::kContentTop, TabletPopupMetrics::kMargin, 4);
    m_ticketCountLabel->setFrame(column.next(24));
    m_descLabel->setFrame(column.next(24));
    column.skip(2);
    m_contentTextView->setFrame(column.nextTo(size.height() - TabletPopupMetrics::kInputsBottom));
    layoutButtonPair(m_sureBtn, m_cancelBtn, size.height() - TabletPopupMetrics::kButtonsTopFromBottom,
                     TabletPopupMetrics::kButtonHeight, TabletPopupMetrics::kMargin, TabletPopupMetrics::kButtonGap);
}

void NovelTicketViewController::setInitParam(const QString &title, const QString &placeholder, const QString &text,
                                             const QString &desc)
{
    titleLabel()->setText(localText(title));
    m_contentTextView->setPlaceholder(localText(placeholder));
    m_contentTextView->setText(localText(text));
    m_descLabel->setText(localText(desc));
    setTicketLableText(0);
}

void NovelTicketViewController::setTicketLableText(qint64 count)
{
    const QString pattern = localText(QStringLiteral("您当前剩余的月票数为：%1 张"));
    const QString line = pattern.arg(std::max<qint64>(0, count));
    platform::TextAttributes plain;
    plain.font = AppFont::hyQiHei(15);
    plain.foregroundColor = QColor(Qt::white);
    platform::AttributedString shown(line, plain);
    const qsizetype from = line.indexOf(QStringLiteral("："));
    const qsizetype to = line.lastIndexOf(QStringLiteral("张"));
    if (from >= 0 && to > from) {
        platform::TextAttributes red;
        red.foregroundColor = kNumberColour;
        shown.addAttributes(int(from + 1), int(to - from - 1), red);
    }
    m_ticketCountLabel->setAttributedText(shown);
}

void NovelTicketViewController::getTicketCountFromServer()
{
    m_headUserTicketCountDisposable.dispose();
    QPointer<NovelTicketViewController> self(this);
    m_headUserTicketCountDisposable =
        UserInterfaceService::sharedInstance().headUserTicketCount().deliverOnMainThread().subscribe(
            [self](const ApiResponse &response) {
                if (!self)
                    return;
                self->m_ticketCount = totalCountOf(response);
                self->setTicketLableText(self->m_ticketCount);
            });
}

bool NovelTicketViewController::isEditing() const
{
    return m_contentTextView && m_contentTextView->editor()->hasFocus();
}

void NovelTicketViewController::hideKeyWord()
{
    if (m_contentTextView)
        m_contentTextView->resignFirstResponder();
}

void NovelTicketViewController::btnPress(platform::Button *sender)
{
    if (sender->tag() != SureTag) {
        if (m_delegate)
            m_delegate->novelTicketViewControllerDelegateBtnPress(QString(), 0, CancelTag);
        return;
    }
    if (m_sending)
        return;
    if (m_ticketCount < 1) {
        UIViewZRProgressHUB::showHUDWithText(view(), localText(QStringLiteral("您当前没有足够的月票")), 1);
        return;
    }
    postTicketToAuthor(1, m_contentTextView->text(), novelId());
}

void NovelTicketViewController::postTicketToAuthor(qint64, const QString &cmtBody, qint64)
{
    m_sending = true;
    setButtonEnabled(m_sureBtn, false);
    hud_show(this);
    novelDetailActionViewModel()->addTicket(cmtBody);
}

void NovelTicketViewController::ticketAnswered(const QString &text)
{
    if (!m_sending)
        return;
    m_sending = false;
    setButtonEnabled(m_sureBtn, true);
    hud_hide(this);
    if (text == QLatin1String("201") || text == QLatin1String("200")) {
        if (m_delegate)
            m_delegate->novelTicketViewControllerDelegateBtnPress(m_contentTextView->text(), 1, SureTag);
        return;
    }
    showFailure(text);
}

void NovelTicketViewController::keyboardShowOrHide(bool show)
{
    if (m_delegate && (!show || isEditing()))
        m_delegate->novelTicketViewControllerDelegateKeyboardShowOrHide(show);
}
