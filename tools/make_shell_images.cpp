// Draws the application shell's pictures into resources/images from our own shapes:
// the tab bar's four tabs in grey (normal) and white (selected), each with its name
// in simplified Chinese and, as "*_tc.png", in traditional Chinese; the application
// icon "icon.png"; and "XQ_bg.png", the paper tile behind the web detail page.
// The names are set in the system's Noto Sans CJK font. The build only copies the
// pictures; run this after changing a shape:
//     build/tools/make_shell_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kTabWidth = 56;
constexpr int kTabHeight = 40;
// The icons are drawn on a 24 x 24 grid placed at the top centre of the picture.
constexpr qreal kIconSize = 24;

QPainterPath shelfIcon()
{
    // Three books standing on a shelf, the last one leaning.
    QPainterPath path;
    path.addRoundedRect(QRectF(3, 4, 4.5, 15), 0.8, 0.8);
    path.addRoundedRect(QRectF(8.5, 2, 5, 17), 0.8, 0.8);
    QPainterPath leaning;
    leaning.addRoundedRect(QRectF(0, 0, 4.5, 15), 0.8, 0.8);
    path.addPath(QTransform().translate(15.5, 4.6).rotate(-14).map(leaning));
    path.addRect(QRectF(1, 20, 22, 2.2));
    return path;
}

QPainterPath storeIcon()
{
    // A shop front: awning, then a door in the wall.
    QPainterPath path;
    QPainterPath awning;
    awning.moveTo(2, 8);
    awning.lineTo(4.5, 2);
    awning.lineTo(19.5, 2);
    awning.lineTo(22, 8);
    awning.closeSubpath();
    path.addPath(awning);
    QPainterPath wall;
    wall.addRect(QRectF(4, 10, 16, 12));
    QPainterPath door;
    door.addRect(QRectF(10, 14, 4.5, 8));
    path.addPath(wall.subtracted(door));
    return path;
}

QPainterPath commentIcon()
{
    // A speech bubble with three dots.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.5, 2.5, 21, 14.5), 4, 4);
    QPainterPath tail;
    tail.moveTo(6, 15);
    tail.lineTo(5, 22);
    tail.lineTo(12, 16);
    tail.closeSubpath();
    bubble = bubble.united(tail);
    QPainterPath dots;
    for (int i = 0; i < 3; ++i)
        dots.addEllipse(QPointF(7 + 5 * i, 9.8), 1.5, 1.5);
    return bubble.subtracted(dots);
}

QPainterPath mineIcon()
{
    // Head and shoulders.
    QPainterPath path;
    path.addEllipse(QPointF(12, 7.5), 5, 5);
    QPainterPath shoulders;
    shoulders.moveTo(2.5, 22);
    shoulders.cubicTo(2.5, 15.5, 7, 13.5, 12, 13.5);
    shoulders.cubicTo(17, 13.5, 21.5, 15.5, 21.5, 22);
    shoulders.closeSubpath();
    path.addPath(shoulders);
    return path;
}

struct Tab {
    const char *file;
    QPainterPath (*icon)();
    const char *simplified;
    const char *traditional;
};

const Tab kTabs[] = {
    {"shelf", shelfIcon, "书架", "書架"},
    {"lib", storeIcon, "书城", "書城"},
    {"comment", commentIcon, "评论", "評論"},
    {"mine", mineIcon, "我的", "我的"},
};

QFont labelFont()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(10);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage tabPicture(const Tab &tab, const QString &label, const QColor &colour)
{
    QImage image(kTabWidth, kTabHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate((kTabWidth - kIconSize) / 2, 1);
    painter.scale(kIconSize / 24, kIconSize / 24);
    painter.fillPath(tab.icon(), colour);
    painter.resetTransform();
    painter.setFont(labelFont());
    painter.setPen(colour);
    painter.drawText(QRectF(0, 26, kTabWidth, 13), Qt::AlignHCenter | Qt::AlignVCenter, label);
    return image;
}

QImage appIcon()
{
    const int size = 120;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(171, 49, 4));
    painter.drawRoundedRect(QRectF(0, 0, size, size), 26, 26);
    // An open book: two pages meeting at the spine.
    QPainterPath left;
    left.moveTo(60, 40);
    left.cubicTo(48, 32, 34, 31, 22, 34);
    left.lineTo(22, 86);
    left.cubicTo(34, 83, 48, 84, 60, 92);
    left.closeSubpath();
    const QPainterPath right = QTransform(-1, 0, 0, 1, size, 0).map(left);
    painter.setBrush(QColor(255, 248, 236));
    painter.drawPath(left);
    painter.drawPath(right);
    painter.setPen(QPen(QColor(171, 49, 4), 2.5));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 48 + 10 * i;
        painter.drawLine(QLineF(29, y - 3, 52, y));
        painter.drawLine(QLineF(size - 29, y - 3, size - 52, y));
    }
    return image;
}

QImage paperTile()
{
    // Warm paper with faint fibres, tiling without seams (every fibre wraps around).
    const int size = 64;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(246, 240, 228));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    quint32 seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % 10000 / 10000.0;
    };
    for (int i = 0; i < 90; ++i) {
        const QPointF a(next() * size, next() * size);
        const qreal angle = next() * 2 * M_PI;
        const qreal length = 2 + next() * 6;
        const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * length;
        painter.setPen(QPen(QColor(200, 184, 160, 20 + static_cast<int>(next() * 30)), 0.6));
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy)
                painter.drawLine(QLineF(a, b).translated(dx * size, dy * size));
        }
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        const QColor grey(150, 150, 150);
        const QColor white(255, 255, 255);
        bool ok = true;
        for (const Tab &tab : kTabs) {
            const QString base = QStringLiteral("tabbar_") + QLatin1String(tab.file);
            for (const bool traditional : {false, true}) {
                const QString label = QString::fromUtf8(traditional ? tab.traditional : tab.simplified);
                const QString suffix = traditional ? QStringLiteral("_tc.png") : QStringLiteral(".png");
                ok &= imagetool::write(tabPicture(tab, label, grey), folder, base + QStringLiteral("_gray") + suffix);
                ok &= imagetool::write(tabPicture(tab, label, white), folder, base + QStringLiteral("_white") + suffix);
            }
        }
        ok &= imagetool::write(appIcon(), folder, QStringLiteral("icon.png"));
        ok &= imagetool::write(paperTile(), folder, QStringLiteral("XQ_bg.png"));
        return ok;
    });
}
