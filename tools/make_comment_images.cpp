// Draws the comment pictures into resources/images from our own shapes: the 67
// emoticons "VIDivi001.png" to "VIDivi067.png" (round faces, each with a colour, eyes,
// mouth and mark of its own) and the four gift badges in front of a comment,
// "cmt_ticket1.png", "cmt_dollar.png", "cmt_ticket5.png" and "cmt_ticket10.png", and the
// reviewer's picture while theirs loads, "default_comment_icon.png". The
// build only copies the pictures; run this after changing a shape:
//     build/tools/make_comment_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Side of an emoticon in pixels. Only the canvas and the round outline follow it: the eyes,
// mouths, marks and shading use fixed coordinates on a 60 x 60 square with its middle at 30, so
// another value means redrawing those too.
constexpr int kFace = 60;

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels; clearing it keeps whatever the shapes leave
    // unpainted see-through.
    image.fill(Qt::transparent);
    return image;
}

// Runs the chosen case once for each eye, at x = 21 and 39, nine to either side of the middle. A
// case has to leave the pen and brush as it found them, because the second eye starts with what
// the first one left.
void eyes(QPainter &painter, int kind, const QColor &ink)
{
    painter.setBrush(ink);
    painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    for (const qreal x : {21.0, 39.0}) {
        switch (kind) {
        case 0: // dots
            painter.drawEllipse(QPointF(x, 25), 3.5, 4.5);
            break;
        case 1: // happy arcs
            painter.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
            // 0 to 180 degrees is the upper half of the ellipse.
            painter.drawArc(QRectF(x - 5, 22, 10, 8), 0, 180 * 16);
            painter.setBrush(ink);
            break;
        case 2: // closed lines
            painter.drawLine(QPointF(x - 5, 26), QPointF(x + 5, 26));
            break;
        case 3: // winks: the right eye shut
            if (x < 30)
                painter.drawEllipse(QPointF(x, 25), 3.5, 4.5);
            else
                painter.drawLine(QPointF(x - 5, 25), QPointF(x + 5, 27));
            break;
        default: // sparkling: big eyes with a light
            painter.drawEllipse(QPointF(x, 25), 5, 6);
            painter.setBrush(Qt::white);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPointF(x + 1.5, 23), 1.8, 1.8);
            // Without going back to ink here, the right eye would come out white and without its
            // outline.
            painter.setBrush(ink);
            painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
            break;
        }
    }
}

void mouth(QPainter &painter, int kind, const QColor &ink)
{
    painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    // The brush is still the ink left by eyes(); unless it is cleared, the surprised mouth would
    // be a filled spot instead of a ring.
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case 0: // smile
        // Starting at 200 degrees and running 140 ends at 340, centred on 270, the bottom of the
        // ellipse. The frown runs from 20 to 160, centred on 90, the top.
        painter.drawArc(QRectF(20, 28, 20, 14), 200 * 16, 140 * 16);
        break;
    case 1: { // open laugh
        QPainterPath path;
        path.moveTo(19, 36);
        // The control point at y = 52 only pulls the curve, which is lowest halfway along, at (36
        // + 52) / 2 = 44. Closing the path adds the straight upper lip.
        path.quadTo(30, 52, 41, 36);
        path.closeSubpath();
        painter.setBrush(QColor(200, 60, 70));
        painter.drawPath(path);
        break;
    }
    case 2: // frown
        painter.drawArc(QRectF(22, 38, 16, 10), 20 * 16, 140 * 16);
        break;
    case 3: // surprised
        painter.drawEllipse(QPointF(30, 41), 4, 5);
        break;
    case 4: // flat
        painter.drawLine(QPointF(23, 40), QPointF(37, 40));
        break;
    default: { // tongue
        painter.drawArc(QRectF(20, 30, 20, 12), 200 * 16, 140 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(235, 100, 120));
        painter.drawEllipse(QPointF(33, 43), 4, 4);
        break;
    }
    }
}

// Kinds other than 0 to 2 leave the face unmarked; emoticon() also passes 3, for instance for n =
// 9, 10 and 11.
void mark(QPainter &painter, int kind)
{
    painter.setPen(Qt::NoPen);
    switch (kind) {
    case 0: // blush
        painter.setBrush(QColor(255, 120, 140, 150));
        painter.drawEllipse(QPointF(15, 35), 5, 3);
        painter.drawEllipse(QPointF(45, 35), 5, 3);
        break;
    case 1: { // sweat drop
        QPainterPath drop;
        drop.moveTo(48, 10);
        drop.quadTo(54, 20, 48, 22);
        drop.quadTo(42, 20, 48, 10);
        painter.setBrush(QColor(110, 180, 255));
        painter.drawPath(drop);
        break;
    }
    case 2: // a heart
    {
        QPainterPath heart;
        heart.moveTo(50, 16);
        heart.cubicTo(44, 10, 44, 4, 50, 6);
        heart.cubicTo(56, 4, 56, 10, 50, 16);
        painter.setBrush(QColor(240, 70, 90));
        painter.drawPath(heart);
        break;
    }
    default: break;
    }
}

// Everything about a face follows from n, so the same number gives the same design on each run.
// For n = 67 the hue is 3149 % 360 = 269 and the saturation 120, with eyes 2 (closed), mouth 1
// (laugh) and mark 2 (heart). Features can repeat: 1 and 61 share eyes, mouth and mark, and differ
// by hue, 47 against 347.
QImage emoticon(int n)
{
    QImage image = canvas(kFace, kFace);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor face = QColor::fromHsv((n * 47) % 360, 90 + (n % 3) * 30, 250);
    // The gradient's centre lies up and to the left of the face's middle, so the light seems to
    // fall from there.
    QRadialGradient shade(QPointF(24, 20), 34);
    shade.setColorAt(0, face.lighter(115));
    shade.setColorAt(1, face.darker(108));
    painter.setPen(QPen(face.darker(150), 2));
    painter.setBrush(shade);
    // The two-pixel outline reaches one pixel past this box, to 2 and 58, and so stays clear of
    // the canvas edge.
    painter.drawEllipse(QRectF(3, 3, kFace - 6, kFace - 6));
    const QColor ink(60, 45, 40);
    eyes(painter, n % 5, ink);
    mouth(painter, (n / 5) % 6, ink);
    mark(painter, (n / 3) % 4);
    return image;
}

// A ticket stub with a number, or a coin for the bounty.
QImage badge(const QColor &colour, const QString &label, bool coin)
{
    const int width = coin ? 20 : 30;
    const int height = 18;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (coin) {
        painter.drawEllipse(QRectF(1, 0, 18, 18));
        painter.setBrush(colour.lighter(130));
        painter.drawEllipse(QRectF(4, 3, 12, 12));
    } else {
        QPainterPath stub;
        stub.addRoundedRect(QRectF(0, 2, width, height - 4), 3, 3);
        QPainterPath notches;
        // Half circles bitten out of both short sides. They are subtracted from the path, not
        // painted over, so the background shows through them.
        notches.addEllipse(QPointF(0, height / 2.0), 3, 3);
        notches.addEllipse(QPointF(width, height / 2.0), 3, 3);
        painter.drawPath(stub.subtracted(notches));
    }
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    // Text is drawn with the pen, which was off for the shapes. The coin's pale inner disc needs a
    // darker label where the ticket takes white.
    painter.setPen(coin ? colour.darker(160) : QColor(Qt::white));
    painter.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, label);
    return image;
}

// A commenter without a picture of their own: head and shoulders on a sand ground (the
// rows show it round).
QImage commenter()
{
    const int size = 100;
    QImage image = canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), QColor(226, 212, 196));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawEllipse(QRectF(33, 20, 34, 34));
    // The shoulders start at y = 60, six below the head's lower edge at 54, which leaves a strip
    // of sand as the neck.
    QPainterPath shoulders;
    shoulders.moveTo(14, 100);
    shoulders.cubicTo(16, 70, 33, 60, 50, 60);
    shoulders.cubicTo(67, 60, 84, 70, 86, 100);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = true;
        // The number is padded to three digits, so 7 gives "VIDivi007.png". With &= the right-hand
        // side still runs after a failure, so one failed picture does not keep the others from
        // being tried.
        for (int n = 1; n <= 67; ++n)
            ok &= imagetool::write(emoticon(n), folder, QStringLiteral("VIDivi%1.png").arg(n, 3, 10, QLatin1Char('0')));
        ok &= imagetool::write(badge(QColor(255, 120, 60), QStringLiteral("1"), false), folder,
                               QStringLiteral("cmt_ticket1.png"));
        ok &= imagetool::write(badge(QColor(250, 190, 40), QStringLiteral("$"), true), folder,
                               QStringLiteral("cmt_dollar.png"));
        ok &= imagetool::write(badge(QColor(235, 80, 80), QStringLiteral("5"), false), folder,
                               QStringLiteral("cmt_ticket5.png"));
        ok &= imagetool::write(badge(QColor(200, 40, 120), QStringLiteral("10"), false), folder,
                               QStringLiteral("cmt_ticket10.png"));
        ok &= imagetool::write(commenter(), folder, QStringLiteral("default_comment_icon.png"));
        return ok;
    });
}
