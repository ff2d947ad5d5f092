#include "reader/menus/BottomActionMenuView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "reader/engine/Configurationer.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr qreal kTitleFontSize = 12;
constexpr qreal kBottomActionMenuTitleHeight = 16;
constexpr qreal kImageSide = 22;
const QColor kSettingSelectedColor(255, 102, 0);

} // namespace

void MenuBarButton::drawContent(QPainter &painter)
{
    const QRectF box = bounds();
    const QRectF titleBox(0, box.height() - kBottomActionMenuTitleHeight - 2, box.width(), kBottomActionMenuTitleHeight);
    const QImage image = currentImage();
    if (!image.isNull()) {
        QSizeF size = platform::imageSize(image);
        size.scale(QSizeF(kImageSide, qMin(kImageSide, titleBox.top() - 2)), Qt::KeepAspectRatio);
        const QRectF imageBox(QPointF((box.width() - size.width()) / 2, (titleBox.top() - size.height()) / 2), size);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(imageBox, image);
    }
    painter.setFont(titleFont());
    painter.setPen(titleColor(state()));
    painter.drawText(titleBox, Qt::AlignCenter | Qt::TextSingleLine, currentTitle());
}

BottomActionMenuBar::BottomActionMenuBar(const Metrics &metrics, bool nightMode, QWidget *parent)
    : View(parent), m_metrics(metrics)
{
    myInit(nightMode);
}

MenuBarButton *BottomActionMenuBar::createButtonWithNormalImage(const QString &normalImage, const QString &selectedImage,
                                                                const QString &normalTitle, const QString &selectedTitle)
{
    auto *button = new MenuBarButton(QRectF(0, 0, m_metrics.stripWidth / 4, m_metrics.buttonHeight), m_mycontentView);
    button->setImage(platform::imageNamed(normalImage), platform::Button::State::Normal);
    const QImage selected = platform::imageNamed(selectedImage);
    button->setImage(selected, platform::Button::State::Highlighted);
    button->setImage(selected, platform::Button::State::Selected);
    button->setTitle(localText(normalTitle), platform::Button::State::Normal);
    button->setTitle(localText(selectedTitle), platform::Button::State::Selected);
    button->setTitleFont(AppFont::hyQiHei(kTitleFontSize));
    button->setTitleColor(Qt::white, platform::Button::State::Normal);
    button->setTitleColor(Qt::white, platform::Button::State::Highlighted);
    return button;
}

void BottomActionMenuBar::myInit(bool nightMode)
{
    setBackgroundColor(Palette::menuShade);
    m_mycontentView = new platform::View(QRectF(0, 0, m_metrics.stripWidth, m_metrics.barHeight), this);
    m_mycontentView->setBackgroundColor(Qt::transparent);

    m_bookDetailBtn = createButtonWithNormalImage(QStringLiteral("reader_bottom_bookdetail_btn_normal.png"),
                                                  QStringLiteral("reader_bottom_bookdetail_btn_normal.png"),
                                                  QStringLiteral("详情"), QStringLiteral("详情"));
    m_categoryBtn = createButtonWithNormalImage(QStringLiteral("reader_bottom_category_btn_normal.png"),
                                                QStringLiteral("reader_bottom_category_btn_normal.png"),
                                                QStringLiteral("目录"), QStringLiteral("目录"));
    m_setttingBtn = createButtonWithNormalImage(QStringLiteral("reader_bottom_font_btn.png"),
                                                QStringLiteral("reader_bottom_font_2_btn.png"), QStringLiteral("设置"),
                                                QStringLiteral("设置"));
    m_setttingBtn->setTitleColor(kSettingSelectedColor, platform::Button::State::Highlighted);
    m_setttingBtn->setTitleColor(kSettingSelectedColor, platform::Button::State::Selected);
    m_nightModeBtn = createButtonWithNormalImage(QStringLiteral("reader_bottom_nightmode_btn_normal.png"),
                                                 QStringLiteral("reader_bottom_nightmode_btn_select.png"),
                                                 QStringLiteral("夜间"), QStringLiteral("白天"));
    m_nightModeBtn->setTitleColor(Qt::white, platform::Button::State::Selected);
    m_nightModeBtn->setSelected(nightMode);

    connect(m_bookDetailBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT bookDetailSignal(); });
    connect(m_categoryBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT categorySignal(); });
    connect(m_setttingBtn, &platform::Button::touchUpInside, this,
            [this] { setSettingSelected(!m_setttingBtn->isSelected()); });
    connect(m_nightModeBtn, &platform::Button::touchUpInside, this, [this] {
        setSettingSelected(false);
        setNightSelected(!m_nightModeBtn->isSelected());
    });
    layoutSubviews();
}

void BottomActionMenuBar::setSettingSelected(bool selected)
{
    m_setttingBtn->setSelected(selected);
    Q_EMIT settingSignal(selected);
}

void BottomActionMenuBar::setNightSelected(bool selected)
{
    m_nightModeBtn->setSelected(selected);
    Q_EMIT nightModeSignal(selected);
}

void BottomActionMenuBar::layoutSubviews()
{
    const QRectF box = bounds();
    m_mycontentView->setFrame(QRectF(box.width() / 2 + m_metrics.stripCentreOffset - m_metrics.stripWidth / 2, 0,
                                     m_metrics.stripWidth, box.height()));
    const qreal quarter = m_metrics.stripWidth / 4;
    const QList<platform::Button *> buttons{m_bookDetailBtn, m_categoryBtn, m_setttingBtn, m_nightModeBtn};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setFrame(QRectF(i * quarter, 0, quarter, m_metrics.buttonHeight));
}

const BottomActionMenuBar::Metrics BottomActionMenuView::kMetrics{44, 280, -10, 44};

BottomActionMenuView::BottomActionMenuView(const Configurationer &settings, QWidget *parent)
    : BottomActionMenuBar(kMetrics, settings.nightModeType() == 1, parent)
{
}

const BottomActionMenuBar::Metrics BottomActionMenuViewHD::kMetrics{64, 480, 0, 64};

BottomActionMenuViewHD::BottomActionMenuViewHD(const Configurationer &settings, QWidget *parent)
    : BottomActionMenuBar(kMetrics, settings.nightModeType() == 1, parent)
{
}
