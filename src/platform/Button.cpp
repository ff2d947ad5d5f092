/*
 * Shows an image and a title chosen by the current state and turns a left press released inside
 * into one signal. A press starts tracking, moves switch the highlight as the pointer leaves and
 * returns, and the release ends tracking before it signals. The geometry comes from a single
 * calculation, used both by the rectangle accessors and by the drawing, so what they report
 * matches what is painted. It is worked out anew each time from the current size, state, font and
 * insets, so the setters only need to ask for a repaint.
 */
#include "platform/Button.h"

#include "platform/Font.h"
#include "platform/ImageView.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

// Whether eliding in `font` draws a mark where the text is cut: the font's own ellipsis,
// else three of its full stops. A font with neither (an icon font) would cut a title
// into a character it lacks, which draws nothing.
bool drawsEllipsis(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return metrics.inFont(QChar(0x2026)) || metrics.inFont(QLatin1Char('.'));
}

} // namespace

Button::Button(QWidget *parent) : Button(QRectF(), parent)
{
}

Button::Button(const QRectF &frame, QWidget *parent) : View(frame, parent), m_font(Font::systemFont(15))
{
    // The other states fall back to this entry when they have no colour of their own.
    m_titleColors.insert(State::Normal, Qt::white);
}

void Button::setImage(const QImage &image, State state)
{
    m_images.insert(state, image);
    update();
}
void Button::setTitle(const QString &title, State state)
{
    m_titles.insert(state, title);
    update();
}
void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColors.insert(state, color);
    update();
}
void Button::setTitleFont(const QFont &font)
{
    m_font = font;
    update();
}

QColor Button::titleColor(State state) const
{
    return m_titleColors.value(state, m_titleColors.value(State::Normal));
}

QImage Button::currentImage() const
{
    const QImage image = m_images.value(state());
    return image.isNull() ? m_images.value(State::Normal) : image;
}

QString Button::currentTitle() const
{
    // The test is for a null title, not an empty one: an empty but non-null title set for a state
    // shows no text there instead of the normal title.
    const QString title = m_titles.value(state());
    return title.isNull() ? m_titles.value(State::Normal) : title;
}

void Button::sendTouchUpInside()
{
    Q_EMIT touchUpInside(this);
}

Button::State Button::state() const
{
    if (m_highlighted)
        return State::Highlighted;
    return m_selected ? State::Selected : State::Normal;
}

void Button::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void Button::setHighlighted(bool highlighted)
{
    // Mouse moves call this again and again with the same value; returning early spares a repaint
    // for each.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void Button::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Tracking stays on while the pointer is outside, unlike the highlight, so dragging back in
    // lights the button again and a release there still counts.
    m_tracking = true;
    setHighlighted(true);
    event->accept();
}

void Button::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking)
        setHighlighted(rect().contains(event->position().toPoint()));
}

void Button::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking) {
        event->ignore();
        return;
    }
    m_tracking = false;
    // Tracking and highlight are cleared before the signal goes out, so a slot already sees the
    // button in its unpressed state.
    setHighlighted(false);
    event->accept();
    if (rect().contains(event->position().toPoint()))
        sendTouchUpInside();
}

void Button::touchesCancelled()
{
    // With tracking off, the release that may still follow is ignored and no tap is signalled.
    m_tracking = false;
    setHighlighted(false);
}

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void Button::setTitleEdgeInsets(const QMarginsF &insets)
{
    m_titleInsets = insets;
    update();
}

void Button::setImageEdgeInsets(const QMarginsF &insets)
{
    m_imageInsets = insets;
    update();
}

QRectF Button::imageRect() const
{
    return placement().image;
}

QRectF Button::titleRect() const
{
    return placement().title;
}

Button::Placement Button::placement() const
{
    Placement placed;
    const QRectF box = bounds();
    const QImage image = currentImage();
    const QString title = currentTitle();
    // A 40 by 20 image in a 30 by 30 button comes out as 30 by 15; one that fits is never
    // enlarged.
    QSizeF imgSize = image.isNull() ? QSizeF() : imageSize(image);
    // An image larger than the button shrinks to fit it, keeping its shape.
    if (imgSize.width() > box.width() || imgSize.height() > box.height())
        imgSize.scale(box.size(), Qt::KeepAspectRatio);
    const QFontMetricsF metrics(m_font);
    // A line feed starts a new line, as far as the button's height holds lines.
    if (!title.isEmpty()) {
        placed.lines = title.split(QLatin1Char('\n'));
        // The half unit forgives rounding: at height 40 and line spacing 20.2 two lines are kept,
        // where an exact division would allow one. At least one line stays however low the button
        // is, and lines beyond the room are dropped.
        const int room = qMax(1, int((box.height() + 0.5) / metrics.lineSpacing()));
        if (placed.lines.size() > room)
            placed.lines.resize(room);
    }
    qreal widest = 0;
    for (const QString &line : std::as_const(placed.lines))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // A title that cannot be elided is drawn whole; the button's edges cut it.
    placed.elide = drawsEllipsis(m_font);
    const qreal room = box.width() - imgSize.width() - m_titleInsets.left() - m_titleInsets.right();
    // With a box 100 wide, an image of 20 and title insets of 5 on each side, the room is 70, so a
    // line of 90 gives a title 70 wide that is elided when drawn.
    const qreal titleWidth = placed.lines.isEmpty() ? 0 : placed.elide ? qBound(0.0, widest, room) : widest;
    const qreal pair = imgSize.width() + titleWidth;
    // Where the pair starts along the button, a part moved by its own insets.
    auto start = [&](const QMarginsF &insets) {
        // For a box of 100, a pair of 60 and a left inset of 10, the start is 10 at the left, 40
        // at the right, where only the right inset counts, and 25 in the middle, 5 further than
        // without the inset.
        switch (m_alignment) {
        case ContentHorizontalAlignment::Left: return insets.left();
        case ContentHorizontalAlignment::Right: return box.width() - pair - insets.right();
        case ContentHorizontalAlignment::Center: break;
        }
        return (box.width() - pair + insets.left() - insets.right()) / 2;
    };
    auto middle = [&](qreal height, const QMarginsF &insets) {
        // Half of each inset counts here whatever the horizontal alignment: a top inset of 6 moves
        // the part down by 3.
        return (box.height() - height + insets.top() - insets.bottom()) / 2;
    };
    if (!image.isNull())
        placed.image = QRectF(QPointF(start(m_imageInsets), middle(imgSize.height(), m_imageInsets)), imgSize);
    if (!placed.lines.isEmpty()) {
        const qreal height = placed.lines.size() * metrics.lineSpacing();
        // The image's width is added whatever the image's own insets are, so moving the image does
        // not carry the title along.
        placed.title = QRectF(start(m_titleInsets) + imgSize.width(), middle(height, m_titleInsets), titleWidth, height);
    }
    return placed;
}

void Button::drawContent(QPainter &painter)
{
    Placement placed = placement();
    if (!placed.image.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(placed.image, currentImage());
    }
    if (placed.lines.isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(titleColor(state()));
    const QFontMetricsF metrics(m_font);
    if (placed.elide) {
        // Each line is elided by itself. The extra half unit keeps a line exactly as wide as the
        // title from being cut through rounding.
        for (QString &line : placed.lines)
            line = metrics.elidedText(line, Qt::ElideMiddle, placed.title.width() + 0.5);
    }
    // Several lines are centred on one another; a single line starts at the left of its rectangle,
    // which was already placed by the alignment.
    const Qt::Alignment across = placed.lines.size() > 1 ? Qt::AlignHCenter : Qt::AlignLeft;
    // Drawn in the button's height about the title's middle, as the lines were before.
    const QRectF area(placed.title.left(), placed.title.center().y() - bounds().height() / 2, placed.title.width() + 1,
                      bounds().height());
    painter.drawText(area, Qt::AlignVCenter | across, placed.lines.join(QLatin1Char('\n')));
}

} // namespace platform
