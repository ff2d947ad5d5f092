// Draws the account screens' pictures into resources/images from our own shapes: the
// default avatars "acc_deflogo.png" and "acc_def.png" (a head and shoulders on grey),
// the social sign-in buttons "login_qq.png", "login_sina.png" and "login_fb.png"
// (the share panel's marks), the crop screen's status strip "menu_sbg.png"
// and its button face "cmn_btn_bg.png", the tablet account panel's avatar placeholder
// "ImageBG.png" (a plain grey square) and the tablet menu's book "setting_icon_mynovel.png"
// (a white open book). The build only copies the pictures; run this
// after changing a shape:
//     build/tools/make_account_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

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

// A platform's mark as the share panel draws it (src/platform/SharePanelView.cpp): its
// letter or character in bold white on a disc of its colour, so a platform looks the
// same on the sign-in form and in the share panel.
QImage socialButton(const QColor &colour, const QString &mark)
{
    const int size = 88;
    const qreal disc = size - 4;
    // The panel's 52-point disc holds a 30-pixel letter or a 24-pixel character.
    const qreal scale = disc / 52;
    QImage image = canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QRectF circle(2, 2, disc, disc);
    painter.drawEllipse(circle);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(int(std::lround((mark.at(0).unicode() < 0x80 ? 30 : 24) * scale)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, mark);
    return image;
}

QImage strip()
{
    QImage image = canvas(8, 20);
    QPainter painter(&image);
    // The top 20 points of the screens' own 64-point bar, whose colour it stands in for
    // over the screens that show it (the album page scrolled, the crop screens).
    QLinearGradient gradient(0, 0, 0, 20);
    gradient.setColorAt(0, QColor(52, 178, 204));
    gradient.setColorAt(1, QColor(45, 169, 196));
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
        ok &= imagetool::write(socialButton(QColor(18, 150, 219), QStringLiteral("Q")), folder,
                               QStringLiteral("login_qq.png"));
        ok &= imagetool::write(socialButton(QColor(230, 22, 45), QStringLiteral("博")), folder,
                               QStringLiteral("login_sina.png"));
        ok &= imagetool::write(socialButton(QColor(59, 89, 152), QStringLiteral("f")), folder, QStringLiteral("login_fb.png"));
        ok &= imagetool::write(strip(), folder, QStringLiteral("menu_sbg.png"));
        ok &= imagetool::write(buttonFace(), folder, QStringLiteral("cmn_btn_bg.png"));
        ok &= imagetool::write(plainSquare(88, QColor(225, 228, 232)), folder, QStringLiteral("ImageBG.png"));
        ok &= imagetool::write(openBook(), folder, QStringLiteral("setting_icon_mynovel.png"));
        return ok;
    });
}
