#include "reader/menus/PercentMenuView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalStringHook.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "foundation/widgets/MenuSlider.h"
#include "reader/menus/PercentMenuViewModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kStripHeight = 44;
constexpr qreal kChapterButtonWidth = 50;
constexpr int kPreviousTag = 1;
constexpr int kNextTag = 2;

} // namespace

// ---- PercentMenuView ----

PercentMenuView::PercentMenuView(const QRectF &frame, std::shared_ptr<PercentMenuViewModel> viewModel, QWidget *parent)
    : View(frame, parent), m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    m_tipsLabel = new platform::Label(this);
    m_tipsLabel->setTextColor(Qt::white);
    m_tipsLabel->setTextAlignment(Qt::AlignCenter);
    m_tipsLabel->setBackgroundColor(QColor::fromRgbF(0.2, 0.2, 0.2, 0.8));
    m_tipsLabel->layer()->setCornerRadius(22);
    m_tipsLabel->layer()->setMasksToBounds(true);
    m_tipsLabel->setText(m_viewModel->title().value());

    m_containView = new platform::View(this);
    m_containView->setBackgroundColor(QColor(0, 0, 0, 204));
    const auto chapterButton = [this](const QString &title, int tag) {
        auto *button = new platform::Button(m_containView);
        button->setTag(tag);
        button->setTitle(LocalStringHook::localString(title));
        button->setTitleFont(AppFont::hyQiHei(12));
        button->setTitleColor(Qt::white, platform::Button::State::Normal);
        button->setTitleColor(QColor(0, 122, 255), platform::Button::State::Highlighted);
        button->setTitleColor(QColor(0, 122, 255), platform::Button::State::Selected);
        button->setUserInteractionEnabled(m_viewModel->areChapterButtonsEnabled());
        if (!m_viewModel->areChapterButtonsEnabled())
            button->setAlpha(0.4);
        connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { tap(sender); });
        return button;
    };
    m_prevBtn = chapterButton(QStringLiteral("上一章"), kPreviousTag);
    m_nextBtn = chapterButton(QStringLiteral("下一章"), kNextTag);
    m_slider = new MenuSlider(m_containView);
    m_slider->setValue(m_viewModel->percent().value());
    m_slider->setEnabled(m_viewModel->isSliderEnabled());
    m_whiteSplitView = new platform::ImageView(platform::imageNamed(QStringLiteral("acc_line.png")), m_containView);
    m_whiteSplitView->setAlpha(0.5);

    const QPointer<PercentMenuView> self(this);
    m_bindings << m_viewModel->title().signal().subscribe([self](const QString &title) {
        if (self)
            self->m_tipsLabel->setText(title);
    });
    m_bindings << m_viewModel->percent().signal().subscribe([self](const double &percent) {
        if (self)
            self->m_slider->setValue(percent);
    });
    connect(m_slider, &MenuSlider::valueChanged, this, [this] { sliderValueChanged(m_slider); });
    connect(m_slider, &MenuSlider::touchUpInside, this, [this] { sliderDragUp(m_slider); });
    layoutSubviews();
}

PercentMenuView::~PercentMenuView()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
}

void PercentMenuView::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal margin = platform::Device::isTablet() ? 80 : 10;
    m_tipsLabel->setFrame(QRectF(margin, 0, box.width() - 2 * margin, kStripHeight));
    m_containView->setFrame(QRectF(0, box.height() - kStripHeight, box.width(), kStripHeight));
    m_prevBtn->setFrame(QRectF(0, 0, kChapterButtonWidth, kStripHeight));
    m_nextBtn->setFrame(QRectF(box.width() - kChapterButtonWidth, 0, kChapterButtonWidth, kStripHeight));
    m_slider->setFrame(QRectF(kChapterButtonWidth, 0, box.width() - 2 * kChapterButtonWidth, kStripHeight));
    m_whiteSplitView->setFrame(QRectF(0, kStripHeight - 1, box.width(), 1));
}

void PercentMenuView::tap(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kPreviousTag)
        m_viewModel->readPreventArticle();
    else if (sender->tag() == kNextTag)
        m_viewModel->readNextArticle();
}

void PercentMenuView::sliderValueChanged(MenuSlider *slider)
{
    m_viewModel->readPercent(slider->value());
}

void PercentMenuView::sliderDragUp(MenuSlider *)
{
    m_viewModel->reLayout();
}
