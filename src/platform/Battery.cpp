/*
 * Reads the battery charge from the power-supply files and paints a given level as an outline with
 * a bar inside. A level fixed through the setter wins over the hardware; otherwise the files are
 * read again at each question. The view does not ask for the charge itself: it paints what it was
 * last given.
 */
#include "platform/Battery.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <atomic>
#include <optional>

namespace platform {

namespace Battery {

namespace {
// Any negative value means nothing is fixed, so setting -1 brings back the real reading.
std::atomic<double> fixedLevel{-1};
} // namespace

namespace {

// The first battery's charge in percent, from the power-supply information.
std::optional<int> systemPercent()
{
    const QDir supplies(QStringLiteral("/sys/class/power_supply"));
    for (const QString &name : supplies.entryList({QStringLiteral("BAT*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A battery whose file cannot be opened or holds no whole number is passed over for the
        // next one.
        QFile capacity(supplies.filePath(name + QStringLiteral("/capacity")));
        if (!capacity.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const int percent = capacity.readAll().trimmed().toInt(&ok);
        if (ok)
            return qBound(0, percent, 100);
    }
    return std::nullopt;
}

} // namespace

double level()
{
    if (const double fixed = fixedLevel.load(); fixed >= 0)
        return fixed;
    const std::optional<int> percent = systemPercent();
    return percent ? *percent / 100.0 : 1;
}

bool isPresent()
{
    return fixedLevel.load() >= 0 || systemPercent().has_value();
}

void setLevelForTesting(double level)
{
    fixedLevel = level;
}

} // namespace Battery

BatteryView::BatteryView(QWidget *parent) : View(parent)
{
}

void BatteryView::setLevel(double level)
{
    m_level = qBound(0.0, level, 1.0);
    update();
}

void BatteryView::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void BatteryView::drawContent(QPainter &painter)
{
    const QRectF box = bounds();
    const qreal h = box.height() * 0.5;
    // In a 25 by 12 box the body is 22 by 6 at (0.5, 3), which leaves the last 2 units for the
    // terminal; at level 0.5 the bar inside is 9.5 wide.
    const QRectF body(0.5, (box.height() - h) / 2, box.width() - 3, h);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, 1.5, 1.5);
    painter.fillRect(QRectF(body.right() + 0.5, body.top() + h / 3, 2, h / 3), m_tint);
    painter.fillRect(QRectF(body.left() + 1.5, body.top() + 1.5, (body.width() - 3) * m_level, body.height() - 3), m_tint);
}

} // namespace platform
