// Draws the account screens' pictures into resources/images from our own shapes: the
// default avatars "acc_deflogo.png" and "acc_def.png" (a head and shoulders on grey),
// the social sign-in buttons "login_qq.png", "login_sina.png" and "login_fb.png"
// (a coloured disc with a letter mark), the crop screen's status strip "menu_sbg.png"
// and its button face "cmn_btn_bg.png", the tablet account panel's avatar placeholder
// "ImageBG.png" (a plain grey square) and the tablet menu's book "setting_icon_mynovel.png"
// (a white open book). The build only copies the pictures; run this
// after changing a shape:
//     build/tools/make_account_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage avatar(int size, const QColor &background)
{
    QImage image = canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    const qreal s = size / 100.0;
    painter.drawEllipse(QRectF(32 * s, 18 * s, 36 * s, 36 * s));
    QPainterPath shoulders;
    shoulders.moveTo(12 * s, 100 * s);
    shoulders.cubicTo(14 * s, 68 * s, 32 * s, 58 * s, 50 * s, 58 * s);
    shoulders.cubicTo(68 * s, 58 * s, 86 * s, 68 * s, 88 * s, 100 * s);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return image;
}

QImage socialButton(const QColor &colour, const QPainterPath &mark)
{
    const int size = 88;
    QImage image = canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    painter.setBrush(Qt::white);
    painter.translate(size / 2.0, size / 2.0);
    painter.drawPath(mark);
    return image;
}

QPainterPath penguinMark()
{
    QPainterPath path;
    path.addEllipse(QRectF(-14, -24, 28, 40));
    QPainterPath belly;
    belly.addEllipse(QRectF(-9, -8, 18, 22));
    QPainterPath feet;
    feet.addEllipse(QRectF(-16, 12, 14, 8));
    feet.addEllipse(QRectF(2, 12, 14, 8));
    return path.subtracted(belly).united(feet);
}

QPainterPath eyeMark()
{
    QPainterPath path;
    path.addEllipse(QRectF(-24, -14, 48, 30));
    QPainterPath pupil;
    pupil.addEllipse(QRectF(-9, -8, 18, 18));
    return path.subtracted(pupil);
}

// A lowercase "f" drawn as strokes: a stem that bends over into a hook at the top and a
// crossbar. The strokes are joined into one outline before filling, so where they cross
// the mark stays solid.
QPainterPath fMark()
{
    QPainterPath strokes;
    strokes.moveTo(-3, 25);
    strokes.lineTo(-3, -9);
    strokes.cubicTo(-3, -20, 3, -25, 13, -24);
    strokes.moveTo(-14, -3);
    strokes.lineTo(9, -3);
    QPainterPathStroker stroker;
    stroker.setWidth(9);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath mark = stroker.createStroke(strokes).simplified();
    mark.setFillRule(Qt::WindingFill);
    return mark;
}

QImage strip()
{
    QImage image = canvas(8, 20);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 20);
    gradient.setColorAt(0, QColor(219, 86, 35));
    gradient.setColorAt(1, QColor(196, 64, 24));
    painter.fillRect(image.rect(), gradient);
    return image;
}

QImage buttonFace()
{
    QImage image = canvas(130, 40);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 40);
    gradient.setColorAt(0, QColor(255, 255, 255));
    gradient.setColorAt(1, QColor(226, 226, 226));
    painter.setPen(QPen(QColor(190, 190, 190), 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 129, 39), 6, 6);
    return image;
}

QImage plainSquare(int size, const QColor &colour)
{
    QImage image = canvas(size, size);
    image.fill(colour);
    return image;
}

QImage openBook()
{
    const int size = 44;
    QImage image = canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath left;
    left.moveTo(22, 12);
    left.cubicTo(16, 8, 10, 8, 5, 10);
    left.lineTo(5, 34);
    left.cubicTo(10, 32, 16, 32, 22, 36);
    QPainterPath right;
    right.moveTo(22, 12);
    right.cubicTo(28, 8, 34, 8, 39, 10);
    right.lineTo(39, 34);
    right.cubicTo(34, 32, 28, 32, 22, 36);
    painter.drawPath(left);
    painter.drawPath(right);
    painter.drawLine(QPointF(22, 12), QPointF(22, 36));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = imagetool::write(avatar(120, QColor(190, 196, 204)), folder, QStringLiteral("acc_deflogo.png"));
        ok &= imagetool::write(avatar(88, QColor(205, 210, 216)), folder, QStringLiteral("acc_def.png"));
        ok &= imagetool::write(socialButton(QColor(18, 183, 245), penguinMark()), folder, QStringLiteral("login_qq.png"));
        ok &= imagetool::write(socialButton(QColor(230, 22, 45), eyeMark()), folder, QStringLiteral("login_sina.png"));
        ok &= imagetool::write(socialButton(QColor(59, 89, 152), fMark()), folder, QStringLiteral("login_fb.png"));
        ok &= imagetool::write(strip(), folder, QStringLiteral("menu_sbg.png"));
        ok &= imagetool::write(buttonFace(), folder, QStringLiteral("cmn_btn_bg.png"));
        ok &= imagetool::write(plainSquare(88, QColor(225, 228, 232)), folder, QStringLiteral("ImageBG.png"));
        ok &= imagetool::write(openBook(), folder, QStringLiteral("setting_icon_mynovel.png"));
        return ok;
    });
}
