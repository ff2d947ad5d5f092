// Draws the reader's picture placeholders into resources/images from our own shapes:
// "nonetwork_holder.png" (no network), "click2load_holder.png" (tap to load) and
// "loading_holder.png" (loading), each a framed picture sign with its line of text. Texts are set in
// the system's Noto Sans CJK font. The build only copies the pictures; run this after
// changing a shape:
//     build/tools/make_reader_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>


namespace {

constexpr int kHolderWidth = 300;
constexpr int kHolderHeight = 180;

QFont cjkFont(int pixelSize)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    return font;
}

// A landscape: a frame, a sun and two hills.
QPainterPath pictureSign(const QRectF &box)
{
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(3, 3, -3, -3), 2, 2);
    path = path.subtracted(inner);
    path.addEllipse(QPointF(box.left() + box.width() * 0.3, box.top() + box.height() * 0.32), box.width() * 0.09,
                    box.width() * 0.09);
    QPainterPath hills;
    hills.moveTo(box.left() + 3, box.bottom() - 3);
    hills.lineTo(box.left() + box.width() * 0.38, box.top() + box.height() * 0.5);
    hills.lineTo(box.left() + box.width() * 0.55, box.top() + box.height() * 0.7);
    hills.lineTo(box.left() + box.width() * 0.72, box.top() + box.height() * 0.45);
    hills.lineTo(box.right() - 3, box.bottom() - 3);
    hills.closeSubpath();
    path.addPath(hills);
    return path;
}

enum class Mark { None, Cross, Tap, Dots };

QImage holder(const QString &text, Mark mark)
{
    QImage image(kHolderWidth, kHolderHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 200, 200), 1.5, Qt::DashLine));
    painter.setBrush(QColor(238, 238, 238));
    painter.drawRoundedRect(QRectF(1, 1, kHolderWidth - 2, kHolderHeight - 2), 8, 8);
    const QRectF sign(kHolderWidth / 2.0 - 36, 34, 72, 56);
    const QColor ink(160, 160, 160);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(pictureSign(sign));
    const QPointF badge(sign.right(), sign.bottom());
    switch (mark) {
    case Mark::Cross:
        painter.setBrush(QColor(214, 90, 70));
        painter.drawEllipse(badge, 12, 12);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(badge + QPointF(-5, -5), badge + QPointF(5, 5));
        painter.drawLine(badge + QPointF(5, -5), badge + QPointF(-5, 5));
        break;
    case Mark::Tap:
        painter.setBrush(QColor(70, 140, 214));
        painter.drawEllipse(badge, 12, 12);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(badge + QPointF(0, -6), badge + QPointF(0, 5));
        painter.drawLine(badge + QPointF(-5, 0), badge + QPointF(0, 5));
        painter.drawLine(badge + QPointF(5, 0), badge + QPointF(0, 5));
        break;
    case Mark::Dots:
        painter.setBrush(QColor(120, 120, 120));
        for (int i = -1; i <= 1; ++i)
            painter.drawEllipse(badge + QPointF(i * 9, 0), 3, 3);
        break;
    case Mark::None:
        break;
    }
    painter.setPen(QColor(120, 120, 120));
    painter.setFont(cjkFont(18));
    painter.drawText(QRectF(0, 112, kHolderWidth, 40), Qt::AlignCenter, text);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = true;
        ok &= imagetool::write(holder(QString::fromUtf8("网络未连接，图片无法加载"), Mark::Cross), folder,
                    QStringLiteral("nonetwork_holder.png"));
        ok &= imagetool::write(holder(QString::fromUtf8("点击加载图片"), Mark::Tap), folder, QStringLiteral("click2load_holder.png"));
        ok &= imagetool::write(holder(QString::fromUtf8("图片加载中"), Mark::Dots), folder, QStringLiteral("loading_holder.png"));
        return ok;
    });
}
