#include "comics/detail/screens/ComicsDetailScoreViewController.h"

#include "comics/detail/ComicsDetailActionViewModel.h"
#include "comics/detail/ComicsDetailScore.h"
#include "detail/kit/DetailLook.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {
constexpr qreal kCardHeight = 200;
constexpr qreal kStarsWidth = 200;
// Each heart's picture is 1.2 times as wide as the row is high: ten of them side by side
// keep their shape only in a row this high.
constexpr qreal kStarsHeight = kStarsWidth / (10 * 1.2);
} // namespace

ComicsDetailScoreViewController *
ComicsDetailScoreViewController::instanceWithViewModel(ComicsDetailActionViewModel *actionViewModel, qint64 defaultScore)
{
    return new ComicsDetailScoreViewController(actionViewModel, defaultScore);
}

ComicsDetailScoreViewController::ComicsDetailScoreViewController(ComicsDetailActionViewModel *actionViewModel,
                                                                 qint64 defaultScore)
    : m_actionViewModel(actionViewModel), m_scroe(ComicsDetailScore::openingScore(defaultScore))
{
}

ComicsDetailScoreViewController::~ComicsDetailScoreViewController()
{
    m_subscription.dispose();
}

void ComicsDetailScoreViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::dimBehindPopup);
    m_cardView = new platform::View;
    m_cardView->setBackgroundColor(Qt::white);
    m_cardView->layer()->setCornerRadius(8);
    m_cardView->layer()->setMasksToBounds(true);
    m_titleLabel = DetailLook::label(16, Palette::textDark);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setText(localText("评价本漫画"));
    m_tipsLabel = DetailLook::label(13, Palette::textGrey);
    m_tipsLabel->setText(localText("滑动星星评分："));
    m_descLabel = DetailLook::label(13, DetailLook::orange());
    m_descLabel->setTextAlignment(Qt::AlignCenter);
    m_mainStarView = new QKStarRatingView(QRectF(0, 0, kStarsWidth, kStarsHeight));
    m_mainStarView->setFontSize(14);
    m_mainStarView->setDelegate(this);
    m_closeBtn = new platform::Button;
    m_sureBtn = new platform::Button;
    const std::pair<platform::Button *, const char *> buttons[] = {{m_closeBtn, "取消"}, {m_sureBtn, "确定"}};
    for (const auto &[button, title] : buttons) {
        button->setTitle(localText(title));
        button->setTitleFont(AppFont::hyQiHei(15));
        button->setTitleColor(button == m_sureBtn ? DetailLook::orange() : Palette::textGrey);
        button->layer()->setBorderWidth(hairline());
        button->layer()->setBorderColor(DetailLook::lineColor());
        m_cardView->addSubview(button);
    }
    connect(m_closeBtn, &platform::Button::touchUpInside, this, [this] { tapCloseBtn(); });
    connect(m_sureBtn, &platform::Button::touchUpInside, this, [this] { tapSureBtn(); });
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_titleLabel, m_tipsLabel, m_mainStarView, m_descLabel})
        m_cardView->addSubview(part);
    view()->addSubview(m_cardView);
    // The stars show the score confirm sends, from the first moment on.
    showScore(m_scroe);

    QPointer<ComicsDetailScoreViewController> self(this);
    if (m_actionViewModel)
        m_subscription = m_actionViewModel->addPointSignal().subscribe([self](const QString &) {
            if (!self)
                return;
            UIViewHudTips::hud_hide(self->view());
            self->tapCloseBtn();
        });
}

void ComicsDetailScoreViewController::viewDidLayoutSubviews()
{
    if (!m_cardView)
        return;
    const QRectF bounds = view()->bounds();
    const qreal width = bounds.width() * 0.8;
    m_cardView->setFrame(QRectF((bounds.width() - width) / 2, (bounds.height() - kCardHeight) / 2, width, kCardHeight));
    m_titleLabel->setFrame(QRectF(0, 14, width, 24));
    m_tipsLabel->setFrame(QRectF(20, 50, width - 40, 20));
    m_mainStarView->setFrame(QRectF((width - kStarsWidth) / 2, 80 + (24 - kStarsHeight) / 2, kStarsWidth, kStarsHeight));
    m_descLabel->setFrame(QRectF(0, 112, width, 20));
    // The buttons' borders run out past the card's edges; where the two meet, the second
    // starts on the first one's border, so one line parts them.
    m_closeBtn->setFrame(QRectF(-1, kCardHeight - 48, width / 2 + 1, 49));
    m_sureBtn->setFrame(QRectF(width / 2 - hairline(), kCardHeight - 48, width / 2 + 1 + hairline(), 49));
}

void ComicsDetailScoreViewController::showScore(qint64 score)
{
    m_scroe = score;
    m_mainStarView->changeStarForegroundViewWithScore(double(score));
    m_descLabel->setText(localText(ComicsDetailScore::scoreDesc(score)));
}

void ComicsDetailScoreViewController::starRatingView(QKStarRatingView *, float score)
{
    showScore(ComicsDetailScore::scoreForFraction(score));
}

void ComicsDetailScoreViewController::tapSureBtn()
{
    // One confirm, one request: the dialog waits for its answer.
    if (m_posting || !m_actionViewModel)
        return;
    m_posting = true;
    UIViewHudTips::hud_show(view());
    m_actionViewModel->addPoint(m_scroe);
}

void ComicsDetailScoreViewController::tapCloseBtn()
{
    dismissViewController(false);
}
