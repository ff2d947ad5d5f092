/*
 * Connects the progress strip's two chapter buttons and its slider to the percent view model.
 * Values flow down through subscriptions that enable the buttons and feed the title and the
 * slider, and touches flow up as chapter jumps and position changes. Dragging changes the position
 * only; the reload waits for the finger to lift.
 */
#include "comics/menus/ComicPercentMenuView.h"

#include "comics/menus/ComicPercentMenuViewModel.h"
#include "foundation/widgets/MenuSlider.h"
#include "platform/Button.h"
#include "platform/Label.h"

#include <QPointer>

namespace {

constexpr qreal kBubbleHeight = 44;
constexpr qreal kBubbleWidth = 120;

} // namespace

ComicPercentMenuView::ComicPercentMenuView(const QRectF &frame, std::shared_ptr<ComicPercentMenuViewModel> viewModel,
                                           QWidget *parent)
    : ChapterProgressStrip(frame, QStringLiteral("上一话"), QStringLiteral("下一话"), parent),
      m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    tipsLabel()->setHidden(m_viewModel->isHideTitle());

    const QPointer<ComicPercentMenuView> self(this);
    // Builds a subscriber for either button. It takes the getter rather than the button, so the
    // button is looked up through the weak pointer at each change and not touched once the view is
    // gone.
    const auto enable = [self](platform::Button *(ChapterProgressStrip::*button)() const) {
        return [self, button](const bool &enabled) {
            if (!self)
                return;
            platform::Button *target = (self.data()->*button)();
            target->setUserInteractionEnabled(enabled);
            target->setTitleColor(enabled ? QColor(Qt::white) : QColor(Qt::gray), platform::Button::State::Normal);
        };
    };
    keep(m_viewModel->hasPreChapter().signal().subscribe(enable(&ChapterProgressStrip::prevBtn)));
    keep(m_viewModel->hasNextChapter().signal().subscribe(enable(&ChapterProgressStrip::nextBtn)));
    follow(m_viewModel->title(), m_viewModel->percent());
    followSlider();
    layoutSubviews();
}

QRectF ComicPercentMenuView::titleFrame(const QRectF &box) const
{
    // Centres the bubble at the top edge: in a box 320 wide it starts at x 100 and ends at 220.
    return QRectF((box.width() - kBubbleWidth) / 2, 0, kBubbleWidth, kBubbleHeight);
}

void ComicPercentMenuView::readChapter(bool next)
{
    if (next)
        m_viewModel->readNextChapter();
    else
        m_viewModel->readPreventChapter();
}

void ComicPercentMenuView::sliderValueChanged()
{
    // The slider holds a float, as the platform's does.
    m_viewModel->readPercent(double(float(slider()->value())));
}

void ComicPercentMenuView::sliderDragUp()
{
    // Sends the reload signal that readPercent() leaves out while the slider moves.
    m_viewModel->reLayout();
}
