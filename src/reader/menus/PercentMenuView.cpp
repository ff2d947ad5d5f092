/*
 * Connects the chapter strip's buttons and slider to the progress model. The constructor copies
 * the model's present state into the controls and then follows its title and percent; user input
 * goes the other way through the overrides. Slider moves only choose a place, and the release
 * commits it.
 */
#include "reader/menus/PercentMenuView.h"

#include "foundation/widgets/MenuSlider.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "reader/menus/PercentMenuViewModel.h"

namespace {

constexpr qreal kPercentMenuTitleHeight = 44;

} // namespace

PercentMenuView::PercentMenuView(const QRectF &frame, std::shared_ptr<PercentMenuViewModel> viewModel, QWidget *parent)
    : ChapterProgressStrip(frame, QStringLiteral("上一章"), QStringLiteral("下一章"), parent),
      m_viewModel(std::move(viewModel))
{
    // The model is used without further checks, so a null one is not allowed.
    Q_ASSERT(m_viewModel);
    tipsLabel()->setText(m_viewModel->title().value());
    for (platform::Button *button : {prevBtn(), nextBtn()})
        button->setUserInteractionEnabled(m_viewModel->areChapterButtonsEnabled());
    slider()->setValue(m_viewModel->percent().value());
    slider()->setEnabled(m_viewModel->isSliderEnabled());

    follow(m_viewModel->title(), m_viewModel->percent());
    followSlider();
    layoutSubviews();
}

QRectF PercentMenuView::titleFrame(const QRectF &box) const
{
    // The margin is taken from both sides: a box 320 wide leaves a title of 300 with margin 10,
    // and 768 leaves 608 on a tablet.
    const qreal margin = platform::Device::isTablet() ? 80 : 10;
    return QRectF(margin, 0, box.width() - 2 * margin, kPercentMenuTitleHeight);
}

void PercentMenuView::readChapter(bool next)
{
    if (next)
        m_viewModel->readNextArticle();
    else
        m_viewModel->readPreventArticle();
}

void PercentMenuView::sliderValueChanged()
{
    // The slider holds a float, as the platform's does.
    m_viewModel->readPercent(double(float(slider()->value())));
}

void PercentMenuView::sliderDragUp()
{
    // Stores the place chosen by the last accepted move and asks for a new page layout.
    m_viewModel->reLayout();
}
