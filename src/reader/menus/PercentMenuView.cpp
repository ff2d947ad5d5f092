#include "reader/menus/PercentMenuView.h"

#include "foundation/widgets/MenuSlider.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "reader/menus/PercentMenuViewModel.h"

#include <QPointer>

namespace {

constexpr qreal kPercentMenuTitleHeight = 44;

} // namespace

PercentMenuView::PercentMenuView(const QRectF &frame, std::shared_ptr<PercentMenuViewModel> viewModel, QWidget *parent)
    : ChapterProgressStrip(frame, QStringLiteral("上一章"), QStringLiteral("下一章"), parent),
      m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    tipsLabel()->setText(m_viewModel->title().value());
    for (platform::Button *button : {prevBtn(), nextBtn()}) {
        button->setUserInteractionEnabled(m_viewModel->areChapterButtonsEnabled());
        if (!m_viewModel->areChapterButtonsEnabled())
            button->setAlpha(0.4);
    }
    slider()->setValue(m_viewModel->percent().value());
    slider()->setEnabled(m_viewModel->isSliderEnabled());

    const QPointer<PercentMenuView> self(this);
    m_bindings << m_viewModel->title().signal().subscribe([self](const QString &title) {
        if (self)
            self->tipsLabel()->setText(title);
    });
    m_bindings << m_viewModel->percent().signal().subscribe([self](const double &percent) {
        if (self)
            self->slider()->setValue(percent);
    });
    followSlider();
    layoutSubviews();
}

PercentMenuView::~PercentMenuView()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
}

QRectF PercentMenuView::titleFrame(const QRectF &box) const
{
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
    m_viewModel->readPercent(slider()->value());
}

void PercentMenuView::sliderDragUp()
{
    m_viewModel->reLayout();
}
