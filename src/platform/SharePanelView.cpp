#include "platform/SharePanelView.h"

#include "platform/Application.h"
#include "platform/Button.h"

#include <QFontMetricsF>
#include <QPainter>

namespace platform {

namespace {

constexpr qreal kCardMaxWidth = 420;
constexpr qreal kPadding = 16;
constexpr qreal kTileWidth = 80;
constexpr qreal kTileHeight = 84;
constexpr qreal kIconSize = 52;

struct Look {
    const char *name;
    const char *title;
    const char *mark;
    QColor colour;
};

// The kit's own marks: a letter or a character on the platform's colour.
const Look kLooks[] = {
    {"wxsession", "微信好友", "微", QColor(26, 173, 25)}, {"wxtimeline", "微信朋友圈", "圈", QColor(60, 186, 82)},
    {"sina", "新浪微博", "博", QColor(230, 22, 45)},      {"qq", "腾讯QQ", "Q", QColor(18, 150, 219)},
    {"qzone", "QQ空间", "空", QColor(250, 180, 30)},      {"facebook", "Facebook", "f", QColor(59, 89, 152)},
};

const Look *lookOf(const QString &platformName)
{
    for (const Look &look : kLooks) {
        if (platformName == QLatin1String(look.name))
            return &look;
    }
    return nullptr;
}

// A platform's round mark with its name under it.
class PlatformButton : public Button {
public:
    PlatformButton(const QString &platformName, QWidget *parent) : Button(parent), m_name(platformName)
    {
        setTitle(SharePanelView::displayName(platformName));
        setBackgroundColor(Qt::transparent);
    }

protected:
    void drawContent(QPainter &painter) override
    {
        const Look *look = lookOf(m_name);
        const QColor colour = look ? look->colour : QColor(142, 142, 147);
        const QString mark = look ? QString::fromUtf8(look->mark) : m_name.left(1).toUpper();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle((width() - kIconSize) / 2, 4, kIconSize, kIconSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isHighlighted() ? colour.darker(120) : colour);
        painter.drawEllipse(circle);

        QFont markFont = titleFont();
        markFont.setPixelSize(mark.at(0).unicode() < 0x80 ? 30 : 24);
        markFont.setBold(true);
        painter.setFont(markFont);
        painter.setPen(Qt::white);
        painter.drawText(circle, Qt::AlignCenter, mark);

        QFont nameFont = titleFont();
        nameFont.setPixelSize(12);
        painter.setFont(nameFont);
        painter.setPen(QColor(85, 85, 85));
        const QRectF line(0, circle.bottom() + 6, width(), QFontMetricsF(nameFont).height() + 2);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                         QFontMetricsF(nameFont).elidedText(title(), Qt::ElideRight, width()));
    }

private:
    QString m_name;
};

} // namespace

SharePanelView::SharePanelView(const QStringList &platforms, std::function<void(const QString &)> choose,
                               std::function<void()> close)
    : m_platforms(platforms)
{
    addGestureRecognizer(new TapGestureRecognizer([close](TapGestureRecognizer *) { close(); }, this));
    // A tap on the card between the buttons is no tap beside it.
    card()->addGestureRecognizer(new TapGestureRecognizer([](TapGestureRecognizer *) {}, card()));
    for (const QString &name : platforms) {
        auto *button = new PlatformButton(name, card());
        connect(button, &Button::touchUpInside, this, [choose, name] { choose(name); });
        m_buttons.append(button);
    }
}

QString SharePanelView::displayName(const QString &platformName)
{
    const Look *look = lookOf(platformName);
    return look ? QString::fromUtf8(look->title) : platformName;
}

Button *SharePanelView::buttonForPlatform(const QString &platformName) const
{
    const qsizetype index = m_platforms.indexOf(platformName);
    return index < 0 ? nullptr : m_buttons.at(index);
}

void SharePanelView::layoutSubviews()
{
    const QRectF area = bounds();
    const qreal width = qMin(area.width(), kCardMaxWidth);
    const int perRow = qMax(1, int((width - 2 * kPadding) / kTileWidth));
    const int count = int(m_buttons.size());
    const int rows = qMax(1, (count + perRow - 1) / perRow);
    const qreal height = 2 * kPadding + rows * kTileHeight;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int inRow = qMin(perRow, count - row * perRow);
        const qreal left = (width - inRow * kTileWidth) / 2;
        m_buttons.at(i)->setFrame(
            QRectF(left + (i % perRow) * kTileWidth, kPadding + row * kTileHeight, kTileWidth, kTileHeight));
    }
    // The card stands on the window's foot: its lower corners reach past it, so only the
    // upper ones show round and nothing of the screen underneath shows below the card.
    const qreal belowFoot = card()->layer()->cornerRadius();
    card()->setFrame(QRectF((area.width() - width) / 2, area.height() - height, width, height + belowFoot));
}

} // namespace platform
