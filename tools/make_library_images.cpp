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

// A corner band across the top-left corner with a word along it.
QImage badge(const QString &word, const QColor &band)
{
    const int side = 36;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath path;
    path.moveTo(0, 14);
    path.lineTo(14, 0);
    path.lineTo(28, 0);
    path.lineTo(0, 28);
    path.closeSubpath();
    painter.fillPath(path, band);
    painter.translate(10.5, 10.5);
    painter.rotate(-45);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(-14, -5, 28, 10), Qt::AlignCenter, word);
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
