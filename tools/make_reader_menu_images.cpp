// Draws the pictures of the reader's menus into resources/images from our own shapes:
// the top bar's buttons (return, bookmark, download, refresh; white, and orange while
// pressed), the bottom bar's (book detail, directory, settings, night and day) and the
// progress slider's track and thumb; and the comic reader's: the bottom bar's orientation
// (a phone upright and on its side) and reading-mode (pages scrolled down or turned
// aside) buttons, the top bar's share button and the brightness board's thumb. The build
// only copies the pictures; run this after changing a shape:
//     build/tools/make_reader_menu_images resources/images

#include "ImageTool.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor kWhite(255, 255, 255);
// Besides the pressed buttons, this colours the slider's track, the rim of its thumb and the
// middle of the brightness knob.
const QColor kOrange(255, 102, 0);

using Shape = std::function<void(QPainter &, qreal side, const QColor &)>;

// Gives a shape a cleared square canvas and a painter of its own. Shapes place themselves in
// fractions of the side, so one function serves both 22 and 24 pixels. The fresh painter matters
// too: bookmark() and bookDetail() set no brush and are outlines only because a new painter has
// none.
QImage draw(int side, const QColor &color, const Shape &shape)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    shape(painter, side, color);
    // Ends the painting while the image is still here, so that a finished picture is handed back.
    painter.end();
    return image;
}

// Round caps reach half the pen's width beyond a line's end points, which the shapes have to leave
// room for.
QPen stroke(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void chevron(QPainter &p, qreal s, const QColor &c)
{
    p.setPen(stroke(c, 2.4));
    // At 24 pixels the tip is at (7.2, 12) and the ends are at x = 14.88, so the arrow points
    // left.
    p.drawPolyline(QPolygonF{QPointF(s * 0.62, s * 0.18), QPointF(s * 0.3, s * 0.5), QPointF(s * 0.62, s * 0.82)});
}

void bookmark(QPainter &p, qreal s, const QColor &c)
{
    QPainterPath path;
    path.moveTo(s * 0.28, s * 0.14);
    path.lineTo(s * 0.72, s * 0.14);
    path.lineTo(s * 0.72, s * 0.86);
    // The middle of the lower edge is drawn up from 0.86 to 0.66, which cuts the ribbon's notch:
    // 4.8 pixels deep at a side of 24.
    path.lineTo(s * 0.5, s * 0.66);
    path.lineTo(s * 0.28, s * 0.86);
    path.closeSubpath();
    p.setPen(stroke(c, 2));
    p.drawPath(path);
}

void download(QPainter &p, qreal s, const QColor &c)
{
    p.setPen(stroke(c, 2));
    // The shaft stops at 0.62, a little short of the head's tip at 0.64, so that its round end
    // does not stick out below the head.
    p.drawLine(QPointF(s * 0.5, s * 0.12), QPointF(s * 0.5, s * 0.62));
    p.drawPolyline(QPolygonF{QPointF(s * 0.3, s * 0.44), QPointF(s * 0.5, s * 0.64), QPointF(s * 0.7, s * 0.44)});
    p.drawPolyline(QPolygonF{QPointF(s * 0.16, s * 0.64), QPointF(s * 0.16, s * 0.84), QPointF(s * 0.84, s * 0.84),
                             QPointF(s * 0.84, s * 0.64)});
}

void refresh(QPainter &p, qreal s, const QColor &c)
{
    p.setPen(stroke(c, 2));
    const QRectF ring(s * 0.2, s * 0.2, s * 0.6, s * 0.6);
    // The arc starts at 60 degrees and runs 290 anticlockwise to 350, leaving a gap of 70 degrees
    // at the upper right.
    p.drawArc(ring, 60 * 16, 290 * 16);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    // The head sits over the arc's starting point, near (0.65, 0.24), and points right into the
    // gap, so the ring reads as turning clockwise.
    p.drawPolygon(QPolygonF{QPointF(s * 0.56, s * 0.08), QPointF(s * 0.8, s * 0.22), QPointF(s * 0.56, s * 0.34)});
}

void bookDetail(QPainter &p, qreal s, const QColor &c)
{
    p.setPen(stroke(c, 1.6));
    p.drawRoundedRect(QRectF(s * 0.2, s * 0.12, s * 0.6, s * 0.76), 2, 2);
    for (qreal y : {0.34, 0.5, 0.66})
        p.drawLine(QPointF(s * 0.32, s * y), QPointF(s * 0.68, s * y));
}

void directory(QPainter &p, qreal s, const QColor &c)
{
    for (qreal y : {0.26, 0.5, 0.74}) {
        // The pen has to be switched off again for each row, or the second and third dots would
        // get the outline left by the line before them.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(s * 0.2, s * y), s * 0.06, s * 0.06);
        p.setPen(stroke(c, 1.8));
        p.drawLine(QPointF(s * 0.36, s * y), QPointF(s * 0.84, s * y));
    }
}

void fontSign(QPainter &p, qreal s, const QColor &c)
{
    // Where this font is not installed Qt takes another, and the letters change shape. The pixel
    // size is a whole number: 22 * 0.62 = 13.64 becomes 13.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(s * 0.62));
    font.setBold(true);
    p.setFont(font);
    p.setPen(c);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("Aa"));
}

// Takes a second circle, set up and to the right, out of the disc, leaving a crescent that opens
// that way. The cut is made in the path, so the bar shows through it and no background colour has
// to be known.
void moon(QPainter &p, qreal s, const QColor &c)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(s * 0.5, s * 0.5), s * 0.34, s * 0.34);
    QPainterPath bite;
    bite.addEllipse(QPointF(s * 0.68, s * 0.36), s * 0.3, s * 0.3);
    p.fillPath(disc.subtracted(bite), c);
}

void sun(QPainter &p, qreal s, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.2, s * 0.2);
    p.setPen(stroke(c, 1.6));
    for (int i = 0; i < 8; ++i) {
        // Each ray is drawn straight up from the middle and turned by i * 45 degrees. Without save
        // and restore the shifts and turns would add up, and the rays would wander off the centre.
        p.save();
        p.translate(s * 0.5, s * 0.5);
        p.rotate(i * 45);
        p.drawLine(QPointF(0, -s * 0.3), QPointF(0, -s * 0.42));
        p.restore();
    }
}

QImage track()
{
    QImage image(12, 4, QImage::Format_ARGB32_Premultiplied);
    // One flat opaque colour, so the picture can be stretched either way without showing it.
    image.fill(kOrange);
    return image;
}

// The colour argument is there only to fit Shape and is ignored. At 22 pixels the radius is 9 and
// half of the two-pixel rim adds 1, which leaves one pixel free at the edge.
void thumb(QPainter &p, qreal s, const QColor &)
{
    p.setPen(QPen(kOrange, 2));
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(s / 2, s / 2), s / 2 - 2, s / 2 - 2);
}

// A phone, upright or on its side.
void phone(QPainter &p, qreal s, const QColor &c, bool upright)
{
    p.setPen(stroke(c, 1.6));
    p.setBrush(Qt::NoBrush);
    // The lying phone is the upright one with x and y swapped, and so is the dot below, which
    // moves from the lower end to the right-hand end.
    const QRectF body = upright ? QRectF(s * 0.3, s * 0.1, s * 0.4, s * 0.8) : QRectF(s * 0.1, s * 0.3, s * 0.8, s * 0.4);
    p.drawRoundedRect(body, s * 0.08, s * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(upright ? QPointF(s * 0.5, s * 0.79) : QPointF(s * 0.79, s * 0.5), s * 0.045, s * 0.045);
}

// Shape takes three arguments, so this and phoneAside() fix the fourth one of phone().
void phoneUpright(QPainter &p, qreal s, const QColor &c)
{
    phone(p, s, c, true);
}
void phoneAside(QPainter &p, qreal s, const QColor &c)
{
    phone(p, s, c, false);
}

// A page with a double arrow across it: down the page for the flow, across for the pager.
void pageArrow(QPainter &p, qreal s, const QColor &c, bool vertical)
{
    p.setPen(stroke(c, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(s * 0.14, s * 0.14, s * 0.72, s * 0.72), s * 0.06, s * 0.06);
    // Lets the arrow be described once, by its place along its own direction and across it.
    // at(0.29, 0.5) is the upper tip at (0.5, 0.29) when vertical and the left tip at (0.29, 0.5)
    // otherwise.
    const auto at = [&](qreal along, qreal across) {
        return vertical ? QPointF(s * across, s * along) : QPointF(s * along, s * across);
    };
    p.drawLine(at(0.3, 0.5), at(0.7, 0.5));
    p.drawPolyline(QPolygonF{at(0.4, 0.38), at(0.29, 0.5), at(0.4, 0.62)});
    p.drawPolyline(QPolygonF{at(0.6, 0.38), at(0.71, 0.5), at(0.6, 0.62)});
}

void pagesDown(QPainter &p, qreal s, const QColor &c)
{
    pageArrow(p, s, c, true);
}
void pagesAside(QPainter &p, qreal s, const QColor &c)
{
    pageArrow(p, s, c, false);
}

// Three linked dots: one passes to two.
void share(QPainter &p, qreal s, const QColor &c)
{
    const QPointF from(s * 0.28, s * 0.5);
    const QPointF upper(s * 0.72, s * 0.24);
    const QPointF lower(s * 0.72, s * 0.76);
    p.setPen(stroke(c, 1.6));
    p.drawLine(from, upper);
    p.drawLine(from, lower);
    // The dots come after the lines, so they cover the line ends that meet in their centres.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const QPointF &dot : {from, upper, lower})
        p.drawEllipse(dot, s * 0.12, s * 0.12);
}

// The brightness board's thumb: a white knob with a grey rim and an orange heart.
void knob(QPainter &p, qreal s, const QColor &)
{
    p.setPen(QPen(QColor(190, 190, 190), 1));
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(s / 2, s / 2), s / 2 - 1.5, s / 2 - 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawEllipse(QPointF(s / 2, s / 2), s * 0.14, s * 0.14);
}

// The tablet settings board's background: dark, with a lighter line along its top edge.
// It is stretched from a 100 by 100 point cap, so it is drawn larger than that.
QImage settingBackground()
{
    constexpr int side = 240;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(51, 51, 51));
    QPainter p(&image);
    // The lighter line fills only the top two rows, inside the part that the cap keeps
    // unstretched, so it does not grow thicker with the board.
    p.fillRect(QRectF(0, 0, side, 2), QColor(85, 85, 85));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    return imagetool::run(argc, argv, [](const QDir &folder) {
        bool ok = true;
        // Draws one shape twice, white for the normal state and orange for the pressed one, and
        // adds both results to ok. A failed write does not stop the pictures after it.
        const auto pair = [&](const Shape &shape, const QString &normal, const QString &pressed, int side) {
            ok &= imagetool::write(draw(side, kWhite, shape), folder, normal);
            ok &= imagetool::write(draw(side, kOrange, shape), folder, pressed);
        };
        pair(chevron, QStringLiteral("reader_top_return_btn.png"), QStringLiteral("reader_top_return_2_btn.png"), 24);
        pair(bookmark, QStringLiteral("reader_top_bookmark_btn.png"), QStringLiteral("reader_top_bookmark_2_btn.png"), 24);
        pair(download, QStringLiteral("reader_top_download_btn.png"), QStringLiteral("reader_top_download_2_btn.png"), 24);
        pair(refresh, QStringLiteral("reader_refresh_normal.png"), QStringLiteral("reader_refresh_down.png"), 24);
        pair(fontSign, QStringLiteral("reader_bottom_font_btn.png"), QStringLiteral("reader_bottom_font_2_btn.png"), 22);
        // From here on the pictures have a single state, so they are written directly and not
        // through pair().
        ok &= imagetool::write(draw(22, kWhite, bookDetail), folder,
                               QStringLiteral("reader_bottom_bookdetail_btn_normal.png"));
        ok &= imagetool::write(draw(22, kWhite, directory), folder, QStringLiteral("reader_bottom_category_btn_normal.png"));
        ok &= imagetool::write(draw(22, kWhite, moon), folder, QStringLiteral("reader_bottom_nightmode_btn_normal.png"));
        ok &= imagetool::write(draw(22, kWhite, sun), folder, QStringLiteral("reader_bottom_nightmode_btn_select.png"));
        ok &= imagetool::write(track(), folder, QStringLiteral("reader_light_orange_bg.png"));
        // The same sun as the day button's, in grey for the settings board.
        ok &= imagetool::write(draw(22, QColor(204, 204, 204), sun), folder, QStringLiteral("reader_setting_light_icon.png"));
        ok &= imagetool::write(settingBackground(), folder, QStringLiteral("reader_bottom_setting_bg.png"));
        // White is only a filler here and for the knob below, as both shapes bring their own
        // colours.
        ok &= imagetool::write(draw(22, kWhite, thumb), folder, QStringLiteral("reader_bottom_light_slide_btn.png"));
        ok &= imagetool::write(draw(22, kWhite, phoneUpright), folder, QStringLiteral("orientation_portrait.png"));
        ok &= imagetool::write(draw(22, kWhite, phoneAside), folder, QStringLiteral("orientation_landscape.png"));
        ok &= imagetool::write(draw(22, kWhite, pagesDown), folder, QStringLiteral("reader_model_up_down.png"));
        ok &= imagetool::write(draw(22, kWhite, pagesAside), folder, QStringLiteral("reader_model_left_right.png"));
        ok &= imagetool::write(draw(24, kWhite, share), folder, QStringLiteral("audio_share.png"));
        ok &= imagetool::write(draw(22, kWhite, knob), folder, QStringLiteral("audio_drag.png"));
        return ok;
    });
}
