#include "reader/menus/PercentMenuView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalStringHook.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "reader/menus/PercentMenuViewModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kStripHeight = 44;
constexpr qreal kChapterButtonWidth = 50;
constexpr qreal kThumbSide = 22;
constexpr qreal kTrackHeight = 3;
constexpr int kPreviousTag = 1;
constexpr int kNextTag = 2;
const QColor kOrange(255, 128, 0);

} // namespace

// ---- MenuSlider ----

MenuSlider::MenuSlider(QWidget *parent)
    : View(parent), m_minimumTrack(platform::imageNamed(QStringLiteral("reader_light_orange_bg.png"))),
      m_thumb(platform::imageNamed(QStringLiteral("reader_bottom_light_slide_btn.png")))
{
    setUserInteractionEnabled(true);
}

void MenuSlider::setValue(double value)
{
    m_value = qBound(0.0, value, 1.0);
    update();
}

void MenuSlider::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

QPointF MenuSlider::thumbCentreFor(double value) const
{
    const qreal span = qMax<qreal>(0, bounds().width() - kThumbSide);
    return {kThumbSide / 2 + span * qBound(0.0, value, 1.0), bounds().height() / 2};
}

double MenuSlider::valueAt(qreal x) const
{
    const qreal span = bounds().width() - kThumbSide;
    if (span <= 0)
        return 0;
    return qBound(0.0, double((x - kThumbSide / 2) / span), 1.0);
}

void MenuSlider::moveTo(qreal x)
{
    m_value = valueAt(x);
    update();
    Q_EMIT valueChanged(m_value);
}

void MenuSlider::drawContent(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_enabled ? 1.0 : 0.4);
    const QPointF thumb = thumbCentreFor(m_value);
    const qreal trackTop = (bounds().height() - kTrackHeight) / 2;
    const QRectF track(kThumbSide / 2, trackTop, bounds().width() - kThumbSide, kTrackHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawRoundedRect(track, 1.5, 1.5);
    const QRectF passed(track.left(), trackTop, thumb.x() - track.left(), kTrackHeight);
    if (m_minimumTrack.isNull()) {
        painter.setBrush(kOrange);
        painter.drawRoundedRect(passed, 1.5, 1.5);
    } else {
        painter.drawImage(passed, m_minimumTrack);
    }
    const QRectF thumbBox(thumb.x() - kThumbSide / 2, thumb.y() - kThumbSide / 2, kThumbSide, kThumbSide);
    if (m_thumb.isNull()) {
        painter.setBrush(kOrange);
        painter.drawEllipse(thumbBox);
    } else {
        painter.drawImage(thumbBox, m_thumb);
    }
}

void MenuSlider::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled) {
        event->accept();
        return;
    }
    m_tracking = true;
    moveTo(event->position().x());
    event->accept();
}

void MenuSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking)
        moveTo(event->position().x());
    event->accept();
}

void MenuSlider::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_tracking)
        return;
    m_tracking = false;
    if (bounds().contains(event->position()))
        Q_EMIT touchUpInside();
}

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
