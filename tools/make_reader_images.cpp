// Draws the reader's picture placeholders into resources/images from our own shapes:
// "nonetwork_holder.png" (no network), "click2load_holder.png" (tap to load),
// "loading_holder.png" (loading) and "unshowable_holder.png" (on the device, too large to
// be shown), each a framed picture sign with its line of text, and
// as "*_tc.png" with the text in traditional Chinese; and
// the pictures of the tap-zone tips, "reader_tips_prev.png" and "reader_tips_next.png"
// (a hand pointing back and on) and "reader_tips.png" (the menu's three bars in a
// ring); and the picture viewer's save button "reader_save_img_btn.png" (a tray with an
// arrow into it and "保存" on a dark rounded plate, 71 × 29). Texts are set in the system's Noto Sans CJK font. The build
// only copies the pictures; run this after changing a shape:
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
    case Mark::None: break;
    }
    painter.setPen(QColor(120, 120, 120));
    painter.setFont(cjkFont(18));
    painter.drawText(QRectF(0, 112, kHolderWidth, 40), Qt::AlignCenter, text);
    return image;
}

constexpr int kTipSide = 160;

// A white ring on faint glass, for a tip's sign to stand in.
void tipRing(QPainter &painter, QImage &image)
{
    image = QImage(kTipSide, kTipSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 6));
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawEllipse(QRectF(8, 8, kTipSide - 16, kTipSide - 16));
}

// A chevron in the ring pointing left (back) or right (on).
QImage turnTip(bool back)
{
    QImage image;
    QPainter painter;
    tipRing(painter, image);
    QPainterPath chevron;
    const qreal tip = back ? kTipSide * 0.32 : kTipSide * 0.68;
    const qreal tail = back ? kTipSide * 0.6 : kTipSide * 0.4;
    chevron.moveTo(tail, kTipSide * 0.28);
    chevron.lineTo(tip, kTipSide * 0.5);
    chevron.lineTo(tail, kTipSide * 0.72);
    painter.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
    painter.end();
    return image;
}

// Three bars in the ring: the menu.
QImage menuTip()
{
    QImage image;
    QPainter painter;
    tipRing(painter, image);
    painter.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i)
        painter.drawLine(QPointF(kTipSide * 0.3, kTipSide * 0.5 + i * 26), QPointF(kTipSide * 0.7, kTipSide * 0.5 + i * 26));
    painter.end();
    return image;
}

// The viewer's save button: on black pictures and white ones alike, a dark plate with a
// light rim.
QImage saveButton()
{
    QImage image(71, 29, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.setBrush(QColor(40, 40, 40, 210));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 70, 28), 5, 5);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The tray, and the arrow going down into it.
    QPainterPath tray;
    tray.moveTo(11, 15);
    tray.lineTo(11, 20);
    tray.lineTo(23, 20);
    tray.lineTo(23, 15);
    painter.drawPath(tray);
    painter.drawLine(QPointF(17, 7), QPointF(17, 16));
    painter.drawLine(QPointF(13.5, 12.5), QPointF(17, 16));
    painter.drawLine(QPointF(20.5, 12.5), QPointF(17, 16));
    painter.setPen(Qt::white);
    painter.setFont(cjkFont(13));
    painter.drawText(QRectF(28, 0, 38, 29), Qt::AlignCenter, QString::fromUtf8("保存"));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = true;
        ok &= imagetool::write(holder(QString::fromUtf8("网络未连接，图片无法加载"), Mark::Cross), folder,
                               QStringLiteral("nonetwork_holder.png"));
        ok &= imagetool::write(holder(QString::fromUtf8("点击加载图片"), Mark::Tap), folder,
                               QStringLiteral("click2load_holder.png"));
        ok &= imagetool::write(holder(QString::fromUtf8("图片加载中"), Mark::Dots), folder,
                               QStringLiteral("loading_holder.png"));
        ok &= imagetool::write(holder(QString::fromUtf8("图片加载失败"), Mark::Cross), folder,
                               QStringLiteral("unshowable_holder.png"));
        // The traditional Chinese interface's placeholders.
        ok &= imagetool::write(holder(QString::fromUtf8("網路未連接，圖片無法載入"), Mark::Cross), folder,
                               QStringLiteral("nonetwork_holder_tc.png"));
        ok &= imagetool::write(holder(QString::fromUtf8("點擊載入圖片"), Mark::Tap), folder,
                               QStringLiteral("click2load_holder_tc.png"));
        ok &= imagetool::write(holder(QString::fromUtf8("圖片載入中"), Mark::Dots), folder,
                               QStringLiteral("loading_holder_tc.png"));
        ok &= imagetool::write(holder(QString::fromUtf8("圖片載入失敗"), Mark::Cross), folder,
                               QStringLiteral("unshowable_holder_tc.png"));
        ok &= imagetool::write(turnTip(true), folder, QStringLiteral("reader_tips_prev.png"));
        ok &= imagetool::write(turnTip(false), folder, QStringLiteral("reader_tips_next.png"));
        ok &= imagetool::write(menuTip(), folder, QStringLiteral("reader_tips.png"));
        ok &= imagetool::write(saveButton(), folder, QStringLiteral("reader_save_img_btn.png"));
        return ok;
    });
}
