#include "detail/phone/NovelDetailActionScoreViewController.h"

#include "detail/NovelScoreRules.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <algorithm>
#include <cmath>

using namespace UIViewControllerHudTips;

namespace {
constexpr qreal kRowHeight = 30;
constexpr qreal kStarsWidth = 10 * 20;
} // namespace

NovelDetailActionScoreViewController *
NovelDetailActionScoreViewController::instanceWithViewModel(std::shared_ptr<NovelDetailViewModel> viewModel)
{
    return new NovelDetailActionScoreViewController(std::move(viewModel));
}

NovelDetailActionScoreViewController::NovelDetailActionScoreViewController(std::shared_ptr<NovelDetailViewModel> viewModel,
                                                                           QObject *parent)
    : NovelDetailActionDialog(std::move(viewModel), true, parent)
{
}

QString NovelDetailActionScoreViewController::scoreDesc(qint64 score)
{
    return localText(NovelScoreRules::phoneVerdict(score));
}

void NovelDetailActionScoreViewController::viewDidLoad()
{
    NovelDetailActionDialog::viewDidLoad();
    titleLabel()->setText(localText("评价本书"));
    setButtonTitles(QStringLiteral("确定"), QStringLiteral("取消"));
    m_tipsLabel = new platform::Label;
    m_tipsLabel->setFont(AppFont::hyQiHei(13));
    m_tipsLabel->setTextColor(Palette::popupHint);
    m_tipsLabel->setTextAlignment(Qt::AlignCenter);
    m_tipsLabel->setText(localText("滑动星星评分："));
    m_descLabel = new platform::Label;
    m_descLabel->setFont(AppFont::hyQiHei(14));
    m_descLabel->setTextColor(QColor(255, 255, 0));
    m_descLabel->setTextAlignment(Qt::AlignCenter);
    m_mainStarView = new QKStarRatingView(QRectF(0, 0, kStarsWidth, kRowHeight));
    m_mainStarView->setFontSize(kGlyphSize);
    m_mainStarView->setDelegate(this);
    for (platform::View *part : std::initializer_list<platform::View *>{m_tipsLabel, m_mainStarView, m_descLabel})
        mainView()->addSubview(part);
    QPointer<NovelDetailActionScoreViewController> self(this);
    keep(viewModel()->scoreSignal().subscribe([self](qint64 score) {
        if (!self)
            return;
        self->m_descLabel->setText(scoreDesc(score));
        self->m_mainStarView->changeStarForegroundViewWithScore(
            double(std::clamp<qint64>(score, 0, NovelScoreRules::kHighest)));
    }));
    keep(viewModel()->addPointSignal().subscribe([self](const QVariantMap &result) {
        if (self)
            self->showResult(result);
    }));
}

qreal NovelDetailActionScoreViewController::layoutContent(qreal width, qreal top)
{
    FrameColumn column(width, top, 12);
    m_tipsLabel->setFrame(column.next(kRowHeight));
    // The hearts keep the size they were built at: only their place moves.
    m_mainStarView->setFrame(column.next(std::round((width - kStarsWidth) / 2), kStarsWidth, kRowHeight));
    column.skip(4);
    m_descLabel->setFrame(column.next(kRowHeight));
    return column.usedHeight();
}

void NovelDetailActionScoreViewController::starRatingView(QKStarRatingView *view, float score)
{
    const qint64 points = NovelScoreRules::phoneScore(score);
    view->changeStarForegroundViewWithScore(double(points));
    viewModel()->updateScore(points);
}

void NovelDetailActionScoreViewController::tapSureBtn()
{
    if (m_sending || isClosePending())
        return;
    m_sending = true;
    setSureEnabled(false);
    // The score on its way is the one shown: it stays until the answer.
    m_mainStarView->setIsEnableChange(false);
    hud_show(this);
    viewModel()->addPoint();
}

void NovelDetailActionScoreViewController::showResult(const QVariantMap &result)
{
    if (!m_sending)
        return;
    m_sending = false;
    hud_hide(this);
    if (result.value(QStringLiteral("code")).toLongLong() == 1) {
        hud_showNormalTips(this, localText("感谢您的参与"));
        closeSelfLater();
        return;
    }
    setSureEnabled(true);
    m_mainStarView->setIsEnableChange(true);
    hud_showSlowTips(this, localText(result.value(QStringLiteral("msg")).toString()));
}
