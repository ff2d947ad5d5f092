#include "social/composer/PublicDynamicForwardCells.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kSide = 15;
constexpr qreal kNameTop = 10;
constexpr qreal kNameHeight = 21;
constexpr qreal kForwardGap = 8;
constexpr qreal kBoxSide = 20;

qreal bodyWidth()
{
    return platform::Screen::mainBounds().width() - 2 * kSide;
}

// A square box, ticked when selected; drawn here rather than shipped.
QImage checkBox(bool ticked)
{
    const qreal scale = platform::Screen::scale();
    QImage image(QSize(int(kBoxSide * scale), int(kBoxSide * scale)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = ticked ? QColor(252, 135, 14) : QColor(160, 160, 160);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(ticked ? colour : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(1, 1, kBoxSide - 2, kBoxSide - 2), 3, 3);
    if (ticked) {
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{QPointF(5, 10.5), QPointF(8.5, 14), QPointF(15, 6.5)});
    }
    return image;
}
} // namespace

PublicDynamicTransTableViewCell::PublicDynamicTransTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_nameLabel(new platform::Label),
      m_contentLabel(new platform::Label),
      m_spaceLine(new platform::View),
      m_spaceLineHeight(hairline())
{
    m_nameLabel->setFont(AppFont::hyQiHei(15));
    m_nameLabel->setTextColor(QColor(18, 130, 254));
    m_contentLabel->setFont(AppFont::hyQiHei(15));
    m_contentLabel->setTextColor(Palette::textDark);
    m_contentLabel->setNumberOfLines(0);
    m_spaceLine->setBackgroundColor(Palette::hairline);
    contentView()->addSubview(m_nameLabel);
    contentView()->addSubview(m_spaceLine);
    contentView()->addSubview(m_contentLabel);
    setSeparatorColor(Qt::transparent);
}

void PublicDynamicTransTableViewCell::configCellData(const QString &name, const QString &content)
{
    m_nameLabel->setText(localText(name));
    m_contentLabel->setText(localText(content));
    setNeedsLayout();
}

qreal PublicDynamicTransTableViewCell::bodyHeight(qreal width) const
{
    platform::TextMeasure::Options options;
    options.maximumLines = 0;
    return std::ceil(
        platform::TextMeasure::boundingSize(m_contentLabel->text(), m_contentLabel->font(), width, options).height());
}

qreal PublicDynamicTransTableViewCell::fittingHeight(qreal) const
{
    return kNameTop + kNameHeight + kForwardGap + m_spaceLineHeight + kForwardGap + bodyHeight(bodyWidth()) + kForwardGap;
}

void PublicDynamicTransTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_height = 0;
}

void PublicDynamicTransTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal width = bodyWidth();
    m_nameLabel->setFrame(QRectF(kSide, kNameTop, width, kNameHeight));
    const qreal lineTop = kNameTop + kNameHeight + kForwardGap;
    m_spaceLine->setFrame(QRectF(kSide, lineTop, width, m_spaceLineHeight));
    m_contentLabel->setFrame(QRectF(kSide, lineTop + m_spaceLineHeight + kForwardGap, width, bodyHeight(width)));
}

PublicDynamicSelectCmtTableViewCell::PublicDynamicSelectCmtTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_selectBtn(new platform::Button), m_titleLabel(new platform::Label)
{
    m_selectBtn->setImage(checkBox(false));
    m_selectBtn->setImage(checkBox(true), platform::Button::State::Selected);
    m_titleLabel->setFont(AppFont::hyQiHei(15));
    m_titleLabel->setText(localText(QStringLiteral("同时评论")));
    contentView()->addSubview(m_selectBtn);
    contentView()->addSubview(m_titleLabel);
    setSeparatorColor(Qt::transparent);
    setLabelTextColor();
    connect(m_selectBtn, &platform::Button::touchUpInside, this,
            [this] { m_selectBtn->setSelected(!m_selectBtn->isSelected()); });
}

bool PublicDynamicSelectCmtTableViewCell::getNeedAddToComment() const
{
    return m_selectBtn->isSelected();
}

void PublicDynamicSelectCmtTableViewCell::setLabelTextColor()
{
    m_titleLabel->setTextColor(m_selectBtn->isSelected() ? QColor(252, 135, 14) : QColor(127, 127, 127));
}

void PublicDynamicSelectCmtTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    m_selectBtn->setFrame(QRectF(kSide - 5, 0, kBoxSide + 10, 30));
    m_titleLabel->setFrame(QRectF(kSide + kBoxSide + 10, 0, 120, 30));
}
