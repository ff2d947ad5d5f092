#include "detail/tablet/NovelScroeViewController.h"

#include "detail/NovelScoreRules.h"
#include "detail/tablet/NovelDetailActionViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <cmath>

using namespace UIViewControllerHudTips;

NovelScroeViewController::NovelScroeViewController(QObject *parent) : NovelDetailPopupDialog(kSize, parent)
{
}

void NovelScroeViewController::viewDidLoad()
{
    NovelDetailPopupDialog::viewDidLoad();
    titleLabel()->setText(localText("评价本书"));
    m_startOperatorLabel = new platform::Label;
    m_startOperatorLabel->setFont(AppFont::hyQiHei(15));
    m_startOperatorLabel->setTextColor(Palette::popupHint);
    m_startOperatorLabel->setTextAlignment(Qt::AlignCenter);
    m_startOperatorLabel->setText(localText("滑动星星评分"));
    m_startRatingTipLabel = new platform::Label;
    m_startRatingTipLabel->setFont(AppFont::hyQiHei(15));
    m_startRatingTipLabel->setTextColor(QColor(255, 255, 0));
    m_startRatingTipLabel->setTextAlignment(Qt::AlignCenter);
    m_startRatingView = new ZRStarRatingView(QRectF(0, 0, kStarsWidth, kStarsHeight));
    m_startRatingView->setDelegate(this);
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_startOperatorLabel, m_startRatingView, m_startRatingTipLabel})
        view()->addSubview(part);
    m_sureBtn = makeButton(QStringLiteral("确定"), SureTag, Palette::actionOrange);
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, Palette::popupCancel);
    m_scroe = NovelScoreRules::kOpening;
    m_startRatingView->changeStarForegroundViewWithScore(double(m_scroe));
    setStarLabelText(double(m_scroe));

    QPointer<NovelScroeViewController> self(this);
    keep(novelDetailActionViewModel()->addPointSignal().subscribe([self](const QString &text) {
        if (self)
            self->scoreAnswered(text);
    }));
}

void NovelScroeViewController::layoutDialog(QSizeF size)
{
    FrameColumn column(size.width(), TabletPopupMetrics::kContentTop, 10, 8);
    m_startOperatorLabel->setFrame(column.next(26));
    m_startRatingView->setFrame(column.next(std::round((size.width() - kStarsWidth) / 2), kStarsWidth, kStarsHeight));
    column.skip(2);
    m_startRatingTipLabel->setFrame(column.next(26));
    const qreal gap = 20;
    const qreal width = (size.width() - 3 * gap) / 2;
    const qreal buttonTop = size.height() - 52;
    m_cancelBtn->setFrame(QRectF(gap, buttonTop, width, TabletPopupMetrics::kButtonHeight));
    m_sureBtn->setFrame(QRectF(2 * gap + width, buttonTop, width, TabletPopupMetrics::kButtonHeight));
}

void NovelScroeViewController::starRatingView(ZRStarRatingView *view, float score)
{
    m_scroe = NovelScoreRules::tabletScore(score);
    view->changeStarForegroundViewWithScore(double(m_scroe));
    setStarLabelText(double(m_scroe));
}

void NovelScroeViewController::setStarLabelText(double score)
{
    m_startRatingTipLabel->setText(localText(NovelScoreRules::tabletVerdict(qint64(std::round(score)))));
}

void NovelScroeViewController::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == SureTag) {
        if (m_scroe > 0)
            addNovelScoreToServer();
        return;
    }
    if (m_delegate)
        m_delegate->novelScroeViewControllerDelegateBtnPress(sender->tag(), false);
}

void NovelScroeViewController::addNovelScoreToServer()
{
    if (m_sending)
        return;
    m_sending = true;
    setButtonEnabled(m_sureBtn, false);
    // The score on its way is the one shown: it stays until the answer.
    m_startRatingView->setIsEnableChange(false);
    hud_show(this);
    novelDetailActionViewModel()->addPoint(m_scroe);
}

void NovelScroeViewController::scoreAnswered(const QString &text)
{
    if (!m_sending)
        return;
    m_sending = false;
    hud_hide(this);
    if (text == QStringLiteral("201") || text == QStringLiteral("200")) {
        if (m_delegate)
            m_delegate->novelScroeViewControllerDelegateBtnPress(1, text == QStringLiteral("200"));
        return;
    }
    setButtonEnabled(m_sureBtn, true);
    m_startRatingView->setIsEnableChange(true);
    showFailure(text);
}
