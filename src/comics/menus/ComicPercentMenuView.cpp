#include "comics/menus/ComicPercentMenuView.h"

#include "comics/menus/ComicPercentMenuViewModel.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/LocalStringHook.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "foundation/widgets/MenuSlider.h"

#include <QPointer>

namespace {

constexpr qreal kBarHeight = 44;
constexpr qreal kButtonWidth = 50;
constexpr qreal kBubbleWidth = 120;

} // namespace

ComicPercentMenuView::ComicPercentMenuView(const QRectF &frame, std::shared_ptr<ComicPercentMenuViewModel> viewModel,
                                           QWidget *parent)
    : View(frame, parent), m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    m_tipsLabel = new platform::Label(this);
    m_tipsLabel->setTextColor(Qt::white);
    m_tipsLabel->setTextAlignment(Qt::AlignCenter);
    m_tipsLabel->setBackgroundColor(QColor::fromRgbF(0.2, 0.2, 0.2, 0.8));
    m_tipsLabel->layer()->setCornerRadius(22);
    m_tipsLabel->layer()->setMasksToBounds(true);
    m_tipsLabel->setHidden(m_viewModel->isHideTitle());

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
        connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { tap(sender); });
        return button;
    };
    m_prevBtn = chapterButton(QStringLiteral("上一话"), PreviousTag);
    m_nextBtn = chapterButton(QStringLiteral("下一话"), NextTag);
    m_slider = new MenuSlider(m_containView);
    m_whiteSplitView = new platform::ImageView(platform::imageNamed(QStringLiteral("acc_line.png")), m_containView);
    m_whiteSplitView->setAlpha(0.5);

    const QPointer<ComicPercentMenuView> self(this);
    const auto enable = [self](platform::Button *ComicPercentMenuView::*button) {
        return [self, button](const bool &enabled) {
            if (!self)
                return;
            platform::Button *target = self.data()->*button;
            target->setUserInteractionEnabled(enabled);
            target->setTitleColor(enabled ? QColor(Qt::white) : QColor(Qt::gray), platform::Button::State::Normal);
        };
    };
    m_bindings << m_viewModel->hasPreChapter().signal().subscribe(enable(&ComicPercentMenuView::m_prevBtn));
    m_bindings << m_viewModel->hasNextChapter().signal().subscribe(enable(&ComicPercentMenuView::m_nextBtn));
    m_bindings << m_viewModel->title().signal().subscribe([self](const QString &title) {
        if (self)
            self->m_tipsLabel->setText(title);
    });
    m_bindings << m_viewModel->percent().signal().subscribe([self](const double &percent) {
        if (self)
            self->m_slider->setValue(percent);
    });
    connect(m_slider, &MenuSlider::valueChanged, this, [this] { sliderValueChanged(); });
    connect(m_slider, &MenuSlider::touchUpInside, this, [this] { sliderDragUp(); });
    layoutSubviews();
}

ComicPercentMenuView::~ComicPercentMenuView()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
}

void ComicPercentMenuView::layoutSubviews()
{
    const QRectF box = bounds();
    m_tipsLabel->setFrame(QRectF((box.width() - kBubbleWidth) / 2, 0, kBubbleWidth, kBarHeight));
    m_containView->setFrame(QRectF(0, box.height() - kBarHeight, box.width(), kBarHeight));
    m_prevBtn->setFrame(QRectF(0, 0, kButtonWidth, kBarHeight));
    m_nextBtn->setFrame(QRectF(box.width() - kButtonWidth, 0, kButtonWidth, kBarHeight));
    m_slider->setFrame(QRectF(kButtonWidth, 0, box.width() - 2 * kButtonWidth, kBarHeight));
    m_whiteSplitView->setFrame(QRectF(0, kBarHeight - 1, box.width(), 1));
}

void ComicPercentMenuView::tap(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == PreviousTag)
        m_viewModel->readPreventChapter();
    else if (sender->tag() == NextTag)
        m_viewModel->readNextChapter();
}

void ComicPercentMenuView::sliderValueChanged()
{
    // The slider holds a float, as the platform's does.
    m_viewModel->readPercent(double(float(m_slider->value())));
}

void ComicPercentMenuView::sliderDragUp()
{
    m_viewModel->reLayout();
}
