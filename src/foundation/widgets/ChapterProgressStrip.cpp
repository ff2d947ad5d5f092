#include "foundation/widgets/ChapterProgressStrip.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/MenuSlider.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/reactive/Property.h"

#include <QPointer>

namespace {

constexpr qreal kBarHeight = 44;
constexpr qreal kButtonWidth = 50;

} // namespace

ChapterProgressStrip::~ChapterProgressStrip()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
}

void ChapterProgressStrip::follow(const platform::reactive::Property<QString> &title,
                                  const platform::reactive::Property<double> &percent)
{
    const QPointer<ChapterProgressStrip> self(this);
    m_bindings << title.signal().subscribe([self](const QString &text) {
        if (self)
            self->tipsLabel()->setText(text);
    });
    m_bindings << percent.signal().subscribe([self](const double &value) {
        if (self)
            self->slider()->setValue(value);
    });
}

ChapterProgressStrip::ChapterProgressStrip(const QRectF &frame, const QString &previousTitle, const QString &nextTitle,
                                           QWidget *parent)
    : View(frame, parent)
{
    m_tipsLabel = new platform::Label(this);
    m_tipsLabel->setTextColor(Qt::white);
    m_tipsLabel->setTextAlignment(Qt::AlignCenter);
    m_tipsLabel->setBackgroundColor(QColor::fromRgbF(0.2, 0.2, 0.2, 0.8));
    m_tipsLabel->layer()->setCornerRadius(22);
    m_tipsLabel->layer()->setMasksToBounds(true);

    m_containView = new platform::View(this);
    m_containView->setBackgroundColor(Palette::menuShade);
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
    m_prevBtn = chapterButton(previousTitle, PreviousTag);
    m_nextBtn = chapterButton(nextTitle, NextTag);
    m_slider = new MenuSlider(m_containView);
    m_whiteSplitView = new platform::ImageView(platform::imageNamed(QStringLiteral("acc_line.png")), m_containView);
    m_whiteSplitView->setAlpha(0.5);
}

void ChapterProgressStrip::followSlider()
{
    connect(m_slider, &MenuSlider::valueChanged, this, [this] { sliderValueChanged(); });
    connect(m_slider, &MenuSlider::touchUpInside, this, [this] { sliderDragUp(); });
}

void ChapterProgressStrip::layoutSubviews()
{
    const QRectF box = bounds();
    m_tipsLabel->setFrame(titleFrame(box));
    m_containView->setFrame(QRectF(0, box.height() - kBarHeight, box.width(), kBarHeight));
    m_prevBtn->setFrame(QRectF(0, 0, kButtonWidth, kBarHeight));
    m_nextBtn->setFrame(QRectF(box.width() - kButtonWidth, 0, kButtonWidth, kBarHeight));
    m_slider->setFrame(QRectF(kButtonWidth, 0, box.width() - 2 * kButtonWidth, kBarHeight));
    m_whiteSplitView->setFrame(QRectF(0, kBarHeight - 1, box.width(), 1));
}

void ChapterProgressStrip::tap(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == PreviousTag)
        readChapter(false);
    else if (sender->tag() == NextTag)
        readChapter(true);
}
