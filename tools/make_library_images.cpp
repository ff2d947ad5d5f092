// Draws the phone store front's pictures into resources/images from our own shapes:
// "search_icon.png" (a white magnifier for the top bar) and the contract badges laid
// over a cover's top-left corner: "signbg1.png" (VIP), "signbg2.png" (签约) and
// "signbg2-tc.png" (簽約). The words are set in the system's Noto Sans CJK font. The
// build only copies the pictures; run this after changing a shape:
//     build/tools/make_library_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage searchIcon()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(18, 18), 7.5, 7.5);
    painter.drawLine(QPointF(23.5, 23.5), QPointF(29.5, 29.5));
    return image;
}

// A corner band across the top-left corner of a 36-point square with a word along it,
// drawn at twice the size so that it stays sharp on a double-density screen. The band
// is wide enough for the word to be set at 12 points, bold, and read at a glance.
QImage badge(const QString &word, const QColor &band)
{
    const int side = 36;
    const qreal scale = 2;
    QImage image(int(side * scale), int(side * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    // The band lies between the lines x + y = 11 and x + y = 36; the word sits a little
    // outside its middle, where the band is long enough for the tops of the characters.
    QPainterPath path;
    path.moveTo(0, 11);
    path.lineTo(11, 0);
    path.lineTo(36, 0);
    path.lineTo(0, 36);
    path.closeSubpath();
    painter.fillPath(path, band);
    painter.translate(12.25, 12.25);
    painter.rotate(-45);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(-17, -8, 34, 16), Qt::AlignCenter, word);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = imagetool::write(searchIcon(), folder, QStringLiteral("search_icon.png"));
        ok &= imagetool::write(badge(QStringLiteral("VIP"), QColor(230, 162, 30)), folder, QStringLiteral("signbg1.png"));
        ok &= imagetool::write(badge(QStringLiteral("签约"), QColor(214, 64, 52)), folder, QStringLiteral("signbg2.png"));
        ok &= imagetool::write(badge(QStringLiteral("簽約"), QColor(214, 64, 52)), folder, QStringLiteral("signbg2-tc.png"));
        return ok;
    });
}
