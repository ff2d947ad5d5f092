#include "comics/menus/ComicReaderBottomActionMenuView.h"

#include "comics/reader/screens/reader/ComicsReaderViewController.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsReaderStyleService.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/MenuSlider.h"
#include "foundation/widgets/ReaderBottomActionView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

constexpr qreal kButtonSide = 44;
constexpr qreal kStripHeight = 44;

QString glyph(char16_t code)
{
    return QString(QChar(code));
}

} // namespace

// ---- ComicReaderBottomActionMenuView ----

ComicReaderBottomActionMenuView::ComicReaderBottomActionMenuView(QWidget *parent) : View(parent)
{
    setBackgroundColor(Palette::menuShade);
    m_contentView = new platform::View(QRectF(0, 0, 480, kHeight), this);
    m_contentView->setBackgroundColor(Qt::transparent);

    const ComicsConfigurationer &settings = ComicsConfigurationer::sharedInstance();
    m_brightnessBtn = toggle(&ComicReaderBottomActionMenuView::brightnessSignal);
    m_brightnessBtn->setNormalIconText(glyph(0xE900), Qt::white, glyph(0xE900), Qt::white, localText(QStringLiteral("亮度")),
                                       localText(QStringLiteral("亮度")));

    m_categoryBtn = new ReaderBottomActionView(QRectF(kButtonSide, 0, kButtonSide, kButtonSide), m_contentView);
    m_categoryBtn->setNormalIconText(glyph(0xE902), Qt::white, glyph(0xE902), Qt::white, localText(QStringLiteral("目录")),
                                     localText(QStringLiteral("目录")));
    connect(m_categoryBtn->button(), &platform::Button::touchUpInside, this, [this] { Q_EMIT categorySignal(); });

    m_orientationBtn = toggle(&ComicReaderBottomActionMenuView::orientationSignal);
    m_orientationBtn->setNormalImage(platform::imageNamed(QStringLiteral("orientation_portrait.png")),
                                     platform::imageNamed(QStringLiteral("orientation_landscape.png")), Qt::white,
                                     localText(QStringLiteral("切换竖屏")), Qt::white, localText(QStringLiteral("切换横屏")));
    m_orientationBtn->setSelected(settings.orientation().value() == 1);

    m_readModeBtn = toggle(&ComicReaderBottomActionMenuView::readModeSignal);
    m_readModeBtn->setNormalImage(platform::imageNamed(QStringLiteral("reader_model_up_down.png")),
                                  platform::imageNamed(QStringLiteral("reader_model_left_right.png")), Qt::white,
                                  localText(QStringLiteral("阅读模式")), Qt::white, localText(QStringLiteral("阅读模式")));
    m_readModeBtn->setSelected(settings.pagerFlipType().value() == 1);

    // Only flips after building are news.
    const auto report = [this](ReaderBottomActionView *button, void (ComicReaderBottomActionMenuView::*signal)(bool)) {
        connect(button, &ReaderBottomActionView::isSelectedChanged, this, [this, signal](bool selected) {
            Q_EMIT(this->*signal)(selected);
        });
    };
    report(m_brightnessBtn, &ComicReaderBottomActionMenuView::brightnessSignal);
    report(m_orientationBtn, &ComicReaderBottomActionMenuView::orientationSignal);
    report(m_readModeBtn, &ComicReaderBottomActionMenuView::readModeSignal);
    layoutSubviews();
}

ReaderBottomActionView *ComicReaderBottomActionMenuView::toggle(void (ComicReaderBottomActionMenuView::*)(bool))
{
    const qreal left = m_contentView->subviews().size() * kButtonSide;
    auto *button = new ReaderBottomActionView(QRectF(left, 0, kButtonSide, kButtonSide), m_contentView);
    button->setNeedSelectStatus(true);
    const QPointer<ReaderBottomActionView> target(button);
    connect(button->button(), &platform::Button::touchUpInside, this, [target] {
        if (target)
            target->setSelected(!target->getIsSelected());
    });
    return button;
}

void ComicReaderBottomActionMenuView::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal rowLeft = box.width() / 2 - 10 - kRowWidth / 2;
    m_contentView->setFrame(QRectF(rowLeft, 0, kRowWidth, box.height()));
    const qreal width = kRowWidth / 4;
    const QList<ReaderBottomActionView *> row{m_brightnessBtn, m_categoryBtn, m_orientationBtn, m_readModeBtn};
    for (qsizetype i = 0; i < row.size(); ++i)
        row[i]->setFrame(QRectF(i * width, 0, width, kButtonSide));
}

// ---- ComicBrightnessView ----

float ComicBrightnessView::storedBrightness()
{
    return ComicsReaderViewController::comicBrightness();
}

ComicBrightnessView::ComicBrightnessView(const QRectF &frame, QWidget *parent) : View(frame, parent)
{
    m_stripView = new platform::View(QRectF(0, 0, frame.width(), kStripHeight), this);
    m_stripView->setBackgroundColor(QColor::fromRgbF(0.2, 0.2, 0.2, 1));
    m_slider = new MenuSlider(m_stripView);
    m_slider->setMinimumValueImage(platform::imageNamed(QStringLiteral("reader_setting_light_icon.png")), QSizeF(20, 20));
    m_slider->setThumbImage(platform::imageNamed(QStringLiteral("audio_drag.png")));
    m_slider->setValue(double(storedBrightness()));
    connect(m_slider, &MenuSlider::valueChanged, this, [this] { sliderValueChanged(); });
    connect(m_slider, &MenuSlider::touchUpInside, this, [this] { sliderDragUp(); });
    layoutSubviews();
}

void ComicBrightnessView::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal stripWidth = box.width() * 0.6;
    m_stripView->setFrame(QRectF((box.width() - stripWidth) / 2, 0, stripWidth, kStripHeight));
    m_slider->setFrame(QRectF(10, 0, qMax<qreal>(0, stripWidth - 25), kStripHeight));
}

void ComicBrightnessView::sliderValueChanged()
{
    const float value = float(qMax(kMinimumValue, m_slider->value()));
    AppService::sharedInstance().setBrightness(1 - double(value));
    ComicsReaderStyleService::sharedInstance().saveReaderStyle(ComicsReaderStyleService::Brightness, value);
}

void ComicBrightnessView::sliderDragUp()
{
    sliderValueChanged();
}
