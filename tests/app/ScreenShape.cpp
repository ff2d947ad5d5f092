#include "ScreenShape.h"

#include "comments/phone/CommentTextView.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "library/tablet/CircularScrollView.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PictureDecoding.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/View.h"

#include <QRawFont>

#include <algorithm>
#include <functional>
#include <vector>

namespace screenshape {

namespace {

// Layout rounding leaves a line a hair past the box it fits in.
constexpr qreal kTolerance = 1.0;

bool shown(QWidget *widget, QWidget *root)
{
    return widget->isVisibleTo(root) && widget->width() > 0 && widget->height() > 0;
}

QString holders(QWidget *widget)
{
    QStringList names;
    for (QWidget *w = widget; w && names.size() < 4; w = w->parentWidget())
        names << QString::fromLatin1(w->metaObject()->className());
    return names.join(QStringLiteral(" < "));
}

QString named(platform::Label *label)
{
    const QRect at(label->mapTo(label->window(), QPoint()), label->size());
    return holders(label) + QStringLiteral(" at %1,%2 %3x%4: \"").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
           + label->text().left(24) + QLatin1Char('"');
}

// The rows of the label's snapshot that hold ink: pixels apart from what surrounds its text.
// With `pastBounds`, the rows of all its widget, where a line taller than the label stands
// out of it.
QList<bool> inkRows(platform::Label *label, bool pastBounds = false)
{
    QImage image;
    if (pastBounds) {
        image = QImage(label->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    } else {
        image = label->snapshot().convertToFormat(QImage::Format_ARGB32);
    }
    // What surrounds the text: the label's own background colour when it has one (a badge
    // whose rounded corners are cut away shows none at its corner), else its corner.
    const QBrush own = label->backgroundColor();
    const bool hasBackground = own.style() != Qt::NoBrush && own.color().alpha() > 0;
    const QRgb background = hasBackground ? own.color().rgba() : image.pixel(0, 0);
    const auto inked = [&](int y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int colour = qAbs(qRed(p) - qRed(background)) + qAbs(qGreen(p) - qGreen(background))
                               + qAbs(qBlue(p) - qBlue(background));
            // Over its own background, a pixel its rounded corners leave out or only partly
            // cover is the background's edge, not ink.
            if (hasBackground ? qAlpha(p) > 0 && colour > 96 : colour + qAbs(qAlpha(p) - qAlpha(background)) > 96)
                return true;
        }
        return false;
    };
    QList<bool> rows;
    for (int y = 0; y < image.height(); ++y)
        rows << inked(y);
    return rows;
}

// Whether the label draws into its top or bottom row: a line's leading may stand over a
// box a little lower than the line, its glyphs may not.
bool inkAtEdge(platform::Label *label)
{
    const QList<bool> rows = inkRows(label);
    return !rows.isEmpty() && (rows.first() || rows.last());
}

// How high the label's ink stands, from its first inked row to its last.
int inkHeight(platform::Label *label)
{
    const QList<bool> rows = inkRows(label);
    const qsizetype first = rows.indexOf(true);
    return first < 0 ? 0 : int(rows.lastIndexOf(true) - first + 1);
}

platform::AttributedString shownText(const platform::Label *label)
{
    if (const auto attributed = label->attributedText())
        return *attributed;
    platform::TextAttributes attributes;
    attributes.font = label->font();
    return platform::AttributedString(label->text(), attributes);
}

struct Drawn {
    QRectF text;
    qreal firstLine = 0;
};

// Where a label draws its text, in its own coordinates: all of it centred vertically when
// it fits; else the whole lines its box holds from the top, or the one line a lower box
// shows, centred on it.
Drawn drawnText(const platform::Label *label)
{
    const platform::AttributedString text = shownText(label);
    const QRectF box = label->bounds();
    const auto measure = [&](int lines) {
        platform::TextMeasure::Options options;
        options.maximumLines = lines;
        return platform::TextMeasure::boundingSize(text, box.width(), options);
    };
    Drawn drawn;
    drawn.firstLine = measure(1).height();
    QSizeF size = measure(label->numberOfLines());
    qreal top = (box.height() - size.height()) / 2;
    if (size.height() > box.height()) {
        // The most whole lines that fit, found by halving.
        int fits = 1;
        int over = label->numberOfLines() > 0 ? label->numberOfLines() : int(text.string().size()) + 1;
        while (over - fits > 1) {
            const int middle = (fits + over) / 2;
            (measure(middle).height() <= box.height() + 0.5 ? fits : over) = middle;
        }
        size = measure(fits);
        top = size.height() > box.height() ? (box.height() - size.height()) / 2 : 0;
    }
    qreal x = 0;
    if (label->textAlignment() & Qt::AlignHCenter)
        x = (box.width() - size.width()) / 2;
    else if (label->textAlignment() & Qt::AlignRight)
        x = box.width() - size.width();
    drawn.text = QRectF(x, top, size.width(), size.height());
    return drawn;
}

// The part of `widget` its holders let through, in `root`'s coordinates: `held` by the
// holders up to the first scrolling one (what a list scrolls out of sight is not cut),
// `seen` by all of them.
struct Area {
    QRectF held;
    QRectF seen;
};

Area visibleArea(QWidget *widget, QWidget *root)
{
    Area area;
    area.held = QRectF(widget->mapTo(root, QPoint()), widget->size());
    bool scrolled = false;
    area.seen = area.held;
    for (QWidget *holder = widget->parentWidget(); holder && holder != root; holder = holder->parentWidget()) {
        const QRectF frame(holder->mapTo(root, QPoint()), holder->size());
        scrolled = scrolled || qobject_cast<platform::ScrollView *>(holder);
        if (!scrolled)
            area.held &= frame;
        area.seen &= frame;
    }
    area.seen &= QRectF(QPointF(), root->size());
    return area;
}

struct ShownLabel {
    platform::Label *label;
    QRectF text; // where its text is drawn, in root's coordinates, as far as it is seen
};

QList<ShownLabel> shownLabels(QWidget *root, QStringList *cut)
{
    QList<ShownLabel> labels;
    for (platform::Label *label : root->findChildren<platform::Label *>()) {
        if (!shown(label, root) || label->text().trimmed().isEmpty() || label->alpha() <= 0)
            continue;
        const Drawn drawn = drawnText(label);
        const QRect bounds = label->boundsPixels();
        QRectF text = drawn.text.translated(label->mapTo(root, bounds.topLeft()));
        const bool lowerThanALine = drawn.firstLine > bounds.height() + kTolerance;
        const bool clipped = label->layer()->masksToBounds();
        if (lowerThanALine) {
            // The line's spare room may be cut (by its own edges when its layer masks to
            // them, else by a holder); whether glyphs are is read from its ink.
            const QList<bool> rows = inkRows(label, !clipped);
            const QRect widget(label->mapTo(root, QPoint()), label->size());
            const qsizetype first = rows.indexOf(true);
            text.setTop(clipped || first < 0 ? widget.top() : widget.top() + first);
            text.setBottom(clipped || first < 0 ? widget.bottom() + 1 : widget.top() + rows.lastIndexOf(true) + 1);
        }
        const Area area = visibleArea(label, root);
        if (area.seen.isEmpty())
            continue;
        const QRectF &held = area.held;
        if (cut) {
            if (lowerThanALine && clipped && inkAtEdge(label))
                *cut << named(label) + QStringLiteral(" is lower than a line");
            else if (held.top() > text.top() + kTolerance || held.bottom() < text.bottom() - kTolerance)
                *cut << named(label) + QStringLiteral(" has lines cut by a holder");
            else if (held.left() > text.left() + kTolerance || held.right() < text.right() - kTolerance)
                *cut << named(label) + QStringLiteral(" has its line ends cut by a holder");
        }
        labels.append({label, text & area.seen});
    }
    return labels;
}

// A comment's text shows all of itself or the lines that fit with the ellipsis, and no
// holder clips what it draws.
void cutCommentTexts(QWidget *root, QStringList *cut)
{
    for (CommentTextView *view : root->findChildren<CommentTextView *>()) {
        if (!shown(view, root) || view->attributedText().isEmpty())
            continue;
        const Area area = visibleArea(view, root);
        if (area.seen.isEmpty())
            continue;
        const QRect at(view->mapTo(root, QPoint()), view->size());
        const QString name = holders(view)
                             + QStringLiteral(" at %1,%2 %3x%4: \"").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                             + view->attributedText().string().left(24) + QLatin1Char('"');
        const QString shownText = view->shownText();
        const bool whole = shownText == view->attributedText().string();
        if (!whole && !shownText.endsWith(QChar(0x2026)))
            *cut << name + QStringLiteral(" shows part of its text without an ellipsis");
        const qreal textHeight = std::min<qreal>(view->height(), view->heightForWidth(view->width()));
        const QRectF text(at.topLeft(), QSizeF(view->width(), textHeight));
        if (area.held.top() > text.top() + kTolerance || area.held.bottom() < text.bottom() - kTolerance
            || area.held.left() > text.left() + kTolerance || area.held.right() < text.right() - kTolerance)
            *cut << name + QStringLiteral(" is cut by a holder");
    }
}

} // namespace

QStringList cutLabels(QWidget *root)
{
    QStringList cut;
    shownLabels(root, &cut);
    cutCommentTexts(root, &cut);
    return cut;
}

QStringList overlappingLabels(QWidget *root)
{
    const QList<ShownLabel> labels = shownLabels(root, nullptr);
    QStringList over;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            const QRectF common = labels[i].text & labels[j].text;
            if (common.width() <= kTolerance || common.height() <= kTolerance)
                continue;
            // Labels take no touches: what a finger there touches is the view drawn on top,
            // which holds both texts unless one of them lies under another view.
            QWidget *top = root->childAt(common.center().toPoint());
            const auto holds = [top](QWidget *label) { return top && (top == label || top->isAncestorOf(label)); };
            if (holds(labels[i].label) && holds(labels[j].label))
                over << named(labels[i].label) + QStringLiteral(" over ") + named(labels[j].label);
        }
    }
    return over;
}

QStringList lostHairlines(QWidget *root)
{
    QStringList lost;
    QImage drawn; // the window as shown, rendered once a hairline asks for it
    for (platform::View *view : root->findChildren<platform::View *>()) {
        const QRectF frame = view->frame();
        const bool thin = frame.width() > 0 && frame.height() > 0 && (frame.width() < 1 || frame.height() < 1);
        const QBrush fill = view->backgroundColor();
        if (!thin || fill.style() == Qt::NoBrush || fill.color().alpha() == 0 || view->alpha() <= 0
            || !view->isVisibleTo(root))
            continue;
        bool heldOpen = true; // no holder folded to nothing on purpose
        for (QWidget *holder = view->parentWidget(); holder && holder != root; holder = holder->parentWidget())
            heldOpen = heldOpen && holder->width() > 0 && holder->height() > 0;
        if (!heldOpen)
            continue;
        const QRect at(view->mapTo(root, QPoint()), view->size());
        const QString name = holders(view)
                             + QStringLiteral(" at %1,%2 %3x%4 (frame %5,%6 %7x%8)")
                                   .arg(at.x())
                                   .arg(at.y())
                                   .arg(at.width())
                                   .arg(at.height())
                                   .arg(frame.x())
                                   .arg(frame.y())
                                   .arg(frame.width())
                                   .arg(frame.height());
        const Area area = visibleArea(view, root);
        if (at.isEmpty()) {
            lost << name + QStringLiteral(" covers no pixel");
            continue;
        }
        if ((QRectF(at) & area.held).isEmpty()) {
            lost << name + QStringLiteral(" is cut away by a holder");
            continue;
        }
        const QRect seen = (QRectF(at) & area.seen).toAlignedRect() & at;
        if (seen.isEmpty() || fill.color().alpha() < 255)
            continue;
        if (drawn.isNull()) {
            drawn = QImage(root->size(), QImage::Format_ARGB32);
            drawn.fill(Qt::transparent);
            root->render(&drawn);
        }
        const QColor colour = fill.color();
        bool inked = false;
        for (int y = seen.top(); y <= seen.bottom() && !inked; ++y) {
            for (int x = seen.left(); x <= seen.right() && !inked; ++x) {
                const QRgb p = drawn.pixel(x, y);
                inked = qAbs(qRed(p) - colour.red()) + qAbs(qGreen(p) - colour.green()) + qAbs(qBlue(p) - colour.blue()) <= 24;
            }
        }
        if (!inked)
            lost << name + QStringLiteral(" draws no pixel of its colour");
    }
    return lost;
}

namespace {

// A line in the window: a view no thicker than a point, longer than one, filling a colour,
// or one side of a view's layer border no thicker than a point, where it is in sight. An
// upright line is judged on the window turned over its diagonal, where it lies across as
// the others do: `at` is in that picture's pixels, and every check reads it as lying across.
struct ShownLine {
    platform::View *view;
    QRect at;
    QList<bool> drawn; // per pixel along `at`: whether the line's own colour shows there
    QColor colour;
    bool border = false; // a side of the view's border, not its fill
    QString side;        // which side of the border
};

QImage renderedArea(QWidget *root, const QRect &area)
{
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    root->render(&image, QPoint(), QRegion(area));
    return image;
}

// The picture turned over its diagonal: rows become columns.
QImage turned(const QImage &image)
{
    QImage out(image.height(), image.width(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.setPixel(y, x, image.pixel(x, y));
    return out;
}

QRect turned(const QRect &rect)
{
    return QRect(rect.y(), rect.x(), rect.height(), rect.width());
}

QColor probeColour(const QColor &colour)
{
    return QColor(255 - colour.red(), 255 - colour.green(), colour.blue() < 128 ? 255 : 0);
}

// The pixels along a line lying over `area` of root (down it when `upright`) where it
// shows: where the window changes as `recolour(true)` paints the line in another colour.
// A line under an opaque view, or faded away with a holder, shows nowhere.
QList<bool> drawnAlong(QWidget *root, const QRect &area, bool upright, const QImage &window,
                       const std::function<void(bool probing)> &recolour)
{
    recolour(true);
    const QImage probed = renderedArea(root, area);
    recolour(false);
    QList<bool> drawn(upright ? area.height() : area.width(), false);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const int along = upright ? y : x;
            drawn[along] = drawn[along] || probed.pixel(x, y) != window.pixel(area.x() + x, area.y() + y);
        }
    }
    return drawn;
}

// The lines lying across the window, or with `upright` the ones running down it.
QList<ShownLine> shownLines(QWidget *root, const QImage &window, bool upright)
{
    QList<ShownLine> lines;
    const auto inSight = [root](platform::View *view, const QRect &part) {
        const QRect whole(view->mapTo(root, QPoint()), view->size());
        return (QRectF(whole) & visibleArea(view, root).seen).toAlignedRect() & whole & part;
    };
    const auto add = [&](ShownLine line, const QRect &area, const std::function<void(bool)> &recolour) {
        if (area.isEmpty())
            return;
        line.drawn = drawnAlong(root, area, upright, window, recolour);
        line.at = upright ? turned(area) : area;
        if (line.drawn.contains(true))
            lines << line;
    };
    for (platform::View *view : root->findChildren<platform::View *>()) {
        if (view->alpha() <= 0 || !shown(view, root))
            continue;
        const QRectF frame = view->frame();
        const qreal thickness = upright ? frame.width() : frame.height();
        const qreal length = upright ? frame.height() : frame.width();
        const QBrush fill = view->backgroundColor();
        const QRect whole(view->mapTo(root, QPoint()), view->size());
        if (thickness > 0 && thickness <= 1 && length > 1 && fill.style() != Qt::NoBrush && fill.color().alpha() > 0) {
            add(ShownLine{view, {}, {}, fill.color(), false, {}}, inSight(view, whole),
                [view, fill](bool probing) { view->setBackgroundColor(probing ? QBrush(probeColour(fill.color())) : fill); });
        }
        // The sides of a square border, each a line of the border's colour.
        platform::Layer *layer = view->layer();
        const qreal width = layer->borderWidth();
        if (width <= 0 || width > 1 || layer->cornerRadius() > 0 || layer->borderColor().alpha() < 255 || frame.width() <= 2
            || frame.height() <= 2)
            continue;
        const QColor colour = layer->borderColor();
        const auto recolour = [layer, colour](bool probing) { layer->setBorderColor(probing ? probeColour(colour) : colour); };
        const QRect inner = view->boundsPixels().translated(whole.topLeft());
        const int px = qMax(1, qRound(width));
        const QList<std::pair<QString, QRect>> sides =
            upright ? QList<std::pair<QString, QRect>>{{QStringLiteral("left"),
                                                        QRect(inner.left(), inner.top(), px, inner.height())},
                                                       {QStringLiteral("right"),
                                                        QRect(inner.right() - px + 1, inner.top(), px, inner.height())}}
                    : QList<std::pair<QString, QRect>>{
                        {QStringLiteral("top"), QRect(inner.left(), inner.top(), inner.width(), px)},
                        {QStringLiteral("bottom"), QRect(inner.left(), inner.bottom() - px + 1, inner.width(), px)}};
        for (const auto &[side, rect] : sides)
            add(ShownLine{view, {}, {}, colour, true, side}, inSight(view, rect), recolour);
    }
    return lines;
}

bool sameColour(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) <= 24;
}

QRgb pixelAt(const QImage &window, int x, int y)
{
    return y >= 0 && y < window.height() ? window.pixel(x, y) : qRgba(0, 0, 0, 0);
}

// Whether two touching lines show as one line of twice the width: in most of the columns
// both show in, the rows beyond the two differ from them. Two thin bands that open an area
// of their colour are its edge, not a line.
bool drawnAsOneLine(const ShownLine &a, const ShownLine &b, const QImage &window)
{
    const int top = std::min(a.at.top(), b.at.top());
    const int bottom = std::max(a.at.bottom(), b.at.bottom());
    // At the window's edge nothing tells a line from the start of an area.
    if (top < 1 || bottom + 1 >= window.height())
        return false;
    int common = 0;
    int bounded = 0;
    for (int x = std::max(a.at.left(), b.at.left()); x <= std::min(a.at.right(), b.at.right()); ++x) {
        if (!a.drawn.at(x - a.at.x()) || !b.drawn.at(x - b.at.x()))
            continue;
        ++common;
        bounded += !sameColour(pixelAt(window, x, top - 1), pixelAt(window, x, top))
                   && !sameColour(pixelAt(window, x, bottom + 1), pixelAt(window, x, bottom));
    }
    return common > 0 && 2 * bounded > common;
}

// Whether most of what the line shows stands two rows high, the other row of its colour
// drawn beside it by other means (painted, a picture, a thin band), with neither row part
// of a wider area of that colour.
bool paintedBeside(const ShownLine &line, const QImage &window)
{
    const auto pixel = [&](int x, int y) { return y >= 0 && y < window.height() ? window.pixel(x, y) : qRgba(0, 0, 0, 0); };
    for (const int step : {-1, 1}) {
        const int edge = step < 0 ? line.at.top() : line.at.bottom();
        const int opposite = step < 0 ? line.at.bottom() + 1 : line.at.top() - 1;
        if (std::min({edge + 2 * step, opposite}) < 0 || std::max({edge + 2 * step, opposite}) >= window.height())
            continue;
        int shownColumns = 0;
        int beside = 0;
        for (int x = 0; x < line.at.width(); ++x) {
            if (!line.drawn.at(x))
                continue;
            ++shownColumns;
            const int column = line.at.x() + x;
            const QRgb own = pixel(column, edge);
            beside += sameColour(pixel(column, edge + step), own) && !sameColour(pixel(column, edge + 2 * step), own)
                      && !sameColour(pixel(column, opposite), own);
        }
        if (shownColumns >= 8 && 2 * beside > shownColumns)
            return true;
    }
    return false;
}

// The first view holding `view` that scrolls vertically and stands scrolled from its top:
// what it holds passes under the screen's fixed lines as it scrolls, so a row's line that
// meets one of them there is a moment of the scroll, not a fault of the layout.
const platform::ScrollView *scrolledHolder(const QWidget *view)
{
    for (const QWidget *holder = view->parentWidget(); holder; holder = holder->parentWidget())
        if (const auto *scroll = dynamic_cast<const platform::ScrollView *>(holder))
            if (scroll->contentOffset().y() > scroll->minimumContentOffset().y() + 0.5)
                return scroll;
    return nullptr;
}

QString describeLine(const ShownLine &line, bool upright)
{
    const QRect at = upright ? turned(line.at) : line.at;
    const QString what = line.border ? QStringLiteral("'s border, %1 side,").arg(line.side) : QString();
    return holders(line.view) + what
           + QStringLiteral(" at %1,%2 %3 %4")
                 .arg(at.x())
                 .arg(at.y())
                 .arg(upright ? at.height() : at.width())
                 .arg(upright ? QStringLiteral("high") : QStringLiteral("wide"));
}

} // namespace

QStringList doubledHairlines(QWidget *root)
{
    QImage window(root->size(), QImage::Format_ARGB32);
    window.fill(Qt::transparent);
    root->render(&window);
    QStringList doubled;
    for (const bool upright : {false, true}) {
        const QImage judged = upright ? turned(window) : window;
        const QList<ShownLine> lines = shownLines(root, window, upright);
        QList<bool> paired(lines.size(), false);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            for (qsizetype j = i + 1; j < lines.size(); ++j) {
                const QRect &a = lines[i].at;
                const QRect &b = lines[j].at;
                // The two sides of one border are its own two edges.
                if (lines[i].view == lines[j].view && lines[i].border && lines[j].border)
                    continue;
                const bool touching = a.top() <= b.bottom() + 1 && b.top() <= a.bottom() + 1;
                // Opaque lines on the very same pixels show as one: the upper covers the lower.
                const bool onePixelRow = a.top() == b.top() && a.bottom() == b.bottom() && lines[i].colour.alpha() == 255
                                         && lines[j].colour.alpha() == 255;
                if (!touching || onePixelRow || !drawnAsOneLine(lines[i], lines[j], judged))
                    continue;
                paired[i] = paired[j] = true;
                if (scrolledHolder(lines[i].view) != scrolledHolder(lines[j].view))
                    continue;
                doubled << describeLine(lines[i], upright) + QStringLiteral(" and ") + describeLine(lines[j], upright);
            }
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!paired[i] && !lines[i].border && paintedBeside(lines[i], judged))
                doubled << describeLine(lines[i], upright) + QStringLiteral(" beside a line of its colour");
        }
    }
    return doubled;
}

namespace {

// Whether a line of `colour` is drawn along the window's pixel row `edge` where `cell`
// shows on it (nothing over it but veils a finger passes through): a step from the row
// `inside` next to it, as a line shows even under a dimming veil. Where the row inside is
// of the line's colour (a selection's grey fading out) no line could show, and nothing
// is judged. A line that stops short of either end, or shows on few columns, is not one.
bool lineAlong(QWidget *root, const QImage &window, QWidget *cell, const QColor &colour, int edge, int inside, int from, int to)
{
    const auto ownsPixel = [&](int x, int y) {
        QWidget *top = root->childAt(x, y);
        return top && (top == cell || cell->isAncestorOf(top));
    };
    constexpr int ends = 8;
    int judged = 0;
    int unmarked = 0;
    for (int x = from; x <= to; ++x) {
        if (!ownsPixel(x, edge) || !ownsPixel(x, inside) || sameColour(window.pixel(x, inside), colour.rgb()))
            continue;
        ++judged;
        if (!sameColour(window.pixel(x, edge), window.pixel(x, inside)))
            continue;
        if (x - from < ends || to - x < ends)
            return false;
        ++unmarked;
    }
    return 10 * unmarked < judged || judged == 0;
}

} // namespace

QStringList missingSectionEdges(QWidget *root)
{
    QStringList missing;
    QImage window; // the window as shown, rendered once an edge is looked at
    for (platform::TableView *table : root->findChildren<platform::TableView *>()) {
        if (table->style() != platform::TableView::Style::Grouped
            || table->separatorStyle() != platform::TableView::SeparatorStyle::SingleLine
            || table->separatorColor().alpha() < 255 || table->alpha() <= 0 || !shown(table, root))
            continue;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            const int rows = table->numberOfRowsInSection(section);
            if (rows == 0)
                continue;
            // A section that starts right where the one above ends shares that one's foot
            // line for its top edge.
            const int above = section - 1;
            const bool joined =
                above >= 0 && table->numberOfRowsInSection(above) > 0
                && table->rectForRowAtIndexPath({section, 0}).top()
                           - table->rectForRowAtIndexPath({above, table->numberOfRowsInSection(above) - 1}).bottom()
                       < 1;
            const struct {
                int row;
                bool top;
                const char *name;
            } edges[] = {{0, true, "top"}, {rows - 1, false, "bottom"}};
            for (const auto &edge : edges) {
                platform::TableViewCell *cell = table->cellForRowAtIndexPath({section, edge.row});
                if ((edge.top && joined) || !cell || !shown(cell, root) || cell->height() < 3
                    || (cell->isSelected() && cell->showsSelection()))
                    continue;
                const QRect at(cell->mapTo(root, QPoint()), cell->size());
                const int y = edge.top ? at.top() : at.bottom();
                const int inside = edge.top ? y + 1 : y - 1;
                const QRect seen = visibleArea(cell, root).seen.toAlignedRect() & at;
                if (!seen.contains(seen.left(), y) || !seen.contains(seen.left(), inside) || seen.width() <= 16)
                    continue;
                if (window.isNull()) {
                    window = QImage(root->size(), QImage::Format_ARGB32);
                    window.fill(Qt::transparent);
                    root->render(&window);
                }
                if (!lineAlong(root, window, cell, table->separatorColor(), y, inside, seen.left(), seen.right()))
                    missing << holders(cell)
                                   + QStringLiteral(" at %1,%2 %3 wide, section %4 has no %5 edge")
                                         .arg(at.x())
                                         .arg(y)
                                         .arg(at.width())
                                         .arg(section)
                                         .arg(QLatin1String(edge.name));
            }
        }
    }
    return missing;
}

namespace {

// The mean of the strongest colour steps to the right and downwards, the top 2 %.
double strongestSteps(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<int> steps;
    const auto step = [](QRgb a, QRgb b) {
        return std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
    };
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            const QRgb here = image.pixel(x, y);
            steps.push_back(std::max(step(here, image.pixel(x + 1, y)), step(here, image.pixel(x, y + 1))));
        }
    }
    if (steps.empty())
        return 0;
    const size_t top = std::max<size_t>(1, steps.size() / 50);
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(top), steps.end(), std::greater<>());
    double sum = 0;
    for (size_t i = 0; i < top; ++i)
        sum += steps[i];
    return sum / double(top);
}

} // namespace

double sharpnessAgainst(platform::View *view, const QString &file)
{
    auto *shown = qobject_cast<platform::ImageView *>(view);
    if (!shown)
        return 0;
    const bool fits = shown->contentMode() == platform::ImageView::ContentMode::ScaleAspectFit;
    platform::ImageView reference;
    reference.setContentMode(shown->contentMode());
    reference.setFrame(shown->bounds());
    reference.setImage(platform::PictureDecoding::fromFile(file, shown->pixelSize(),
                                                           fits ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding));
    const double sharp = strongestSteps(reference.grab().toImage());
    return sharp > 0 ? strongestSteps(shown->grab().toImage()) / sharp : 0;
}

QStringList labelsOnOneLine(QWidget *root)
{
    QStringList flat;
    for (platform::Label *label : root->findChildren<platform::Label *>()) {
        const QString text = label->text();
        const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
        if (lineFeed < 0 || text.left(lineFeed).trimmed().isEmpty() || text.mid(lineFeed + 1).trimmed().isEmpty()
            || label->numberOfLines() == 1 || !shown(label, root) || label->alpha() <= 0)
            continue;
        const Drawn drawn = drawnText(label);
        // Only a box that holds two lines shows the second.
        if (label->height() < 2 * drawn.firstLine - kTolerance)
            continue;
        // One line's glyphs stand within its line height; two lines' ink reaches further.
        if (inkHeight(label) <= drawn.firstLine)
            flat << named(label) + QStringLiteral(" draws the lines of its text as one");
    }
    return flat;
}

namespace {

bool isIconFont(const QFont &font)
{
    return font.family() == IcomoonIcon::fontName;
}

bool isIconCode(char32_t code)
{
    return code >= 0xE000 && code <= 0xF8FF;
}

// Each character of a text with the font it is drawn in, as the text layout takes them:
// a run without a font of its own is drawn in the text's first font.
QList<std::pair<char32_t, QFont>> charactersWithFonts(const platform::AttributedString &text)
{
    const QFont first = text.isEmpty() ? QFont() : text.attributesAt(0).font.value_or(platform::Font::systemFont(12));
    QList<std::pair<char32_t, QFont>> characters;
    const QString string = text.string();
    for (qsizetype i = 0; i < string.size(); ++i) {
        char32_t code = string.at(i).unicode();
        const QFont font = text.attributesAt(int(i)).font.value_or(first);
        if (QChar::isHighSurrogate(code) && i + 1 < string.size()) {
            code = QChar::surrogateToUcs4(string.at(i), string.at(i + 1));
            ++i;
        }
        characters.append({code, font});
    }
    return characters;
}

// What is wrong with a text as its characters' fonts draw it, if anything.
QString iconTextFault(const platform::AttributedString &text)
{
    const QRawFont icons = QRawFont::fromFont(IcomoonIcon::iconFontWithSize(20));
    for (const auto &[code, font] : charactersWithFonts(text)) {
        const QString shown = QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
        if (isIconCode(code) && !isIconFont(font))
            return QStringLiteral(" sets the icon code %1 in \"%2\"").arg(shown, font.family());
        if (isIconFont(font) && !icons.supportsCharacter(code))
            return QStringLiteral(" sets %1 in the icon font, which lacks it").arg(shown);
    }
    return {};
}

bool holdsIconText(const platform::AttributedString &text)
{
    for (const auto &[code, font] : charactersWithFonts(text)) {
        if (isIconFont(font) && !QChar::isSpace(code))
            return true;
    }
    return false;
}

QString describe(QWidget *widget, QWidget *root, const QString &text)
{
    const QRect at(widget->mapTo(root, QPoint()), widget->size());
    return holders(widget) + QStringLiteral(" at %1,%2 %3x%4: \"").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
           + text.left(24) + QLatin1Char('"');
}

using Blank = std::function<std::function<void()>()>;

// Whether the view draws anything for its text: its picture with the text differs from
// its picture without it. `blank` takes the text away and gives back a call that puts
// it back as it was.
bool drawsInk(platform::View *view, const Blank &blank)
{
    const QImage with = view->snapshot();
    const std::function<void()> restore = blank();
    const QImage without = view->snapshot();
    restore();
    return with != without;
}

Blank blankLabel(platform::Label *label)
{
    return [label] {
        const std::optional<platform::AttributedString> attributed = label->attributedText();
        const QString text = label->text();
        label->setText(QString());
        return std::function<void()>([label, attributed, text] {
            if (attributed)
                label->setAttributedText(*attributed);
            else
                label->setText(text);
        });
    };
}

Blank blankButton(platform::Button *button)
{
    return [button] {
        using State = platform::Button::State;
        // A title of a state that has none reads as null, which the button takes as none.
        QList<std::pair<State, QString>> titles;
        for (State state : {State::Normal, State::Highlighted, State::Selected}) {
            titles.append({state, button->title(state)});
            button->setTitle(QLatin1String(""), state);
        }
        return std::function<void()>([button, titles] {
            for (const auto &[state, title] : titles)
                button->setTitle(title, state);
        });
    };
}

qint64 alphaSum(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            sum += qAlpha(line[x]);
    }
    return sum;
}

} // namespace

QStringList faultyIconTexts(QWidget *root)
{
    QStringList faults;
    const auto check = [&](platform::View *view, const platform::AttributedString &text, const Blank &blank) {
        if (!shown(view, root) || view->alpha() <= 0 || text.string().trimmed().isEmpty()
            || visibleArea(view, root).seen.isEmpty())
            return;
        const QString fault = iconTextFault(text);
        if (!fault.isEmpty())
            faults << describe(view, root, text.string()) + fault;
        else if (holdsIconText(text) && !drawsInk(view, blank))
            faults << describe(view, root, text.string()) + QStringLiteral(" draws no ink");
    };
    for (platform::Label *label : root->findChildren<platform::Label *>())
        check(label, shownText(label), blankLabel(label));
    for (platform::Button *button : root->findChildren<platform::Button *>()) {
        platform::TextAttributes attributes;
        attributes.font = button->titleFont();
        check(button, platform::AttributedString(button->currentTitle(), attributes), blankButton(button));
    }
    return faults;
}

double shareOfTextDrawn(platform::View *view)
{
    platform::Label plain;
    Blank blank;
    if (auto *label = qobject_cast<platform::Label *>(view)) {
        plain.setFont(label->font());
        plain.setTextColor(label->textColor());
        if (const auto attributed = label->attributedText())
            plain.setAttributedText(*attributed);
        else
            plain.setText(label->text());
        blank = blankLabel(label);
    } else if (auto *button = qobject_cast<platform::Button *>(view)) {
        plain.setFont(button->titleFont());
        plain.setTextColor(button->titleColor(button->state()));
        plain.setText(button->currentTitle());
        blank = blankButton(button);
    } else {
        return 0;
    }
    const QSizeF room = platform::TextMeasure::boundingSize(shownText(&plain), 1e4) + QSizeF(40, 40);
    plain.setFrame(QRectF(QPointF(), room));
    plain.setTextAlignment(Qt::AlignCenter);
    const qint64 whole = alphaSum(plain.snapshot());
    if (whole == 0)
        return 0;
    // All the view's widget: a label's line taller than its box stands out of it, whole.
    const auto drawn = [view] {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const qint64 with = alphaSum(drawn());
    const std::function<void()> restore = blank();
    const qint64 without = alphaSum(drawn());
    restore();
    return double(with - without) / double(whole);
}

namespace {

// Where `view` draws its picture, in its own coordinates, as ImageView::drawContent does.
QRectF drawnPicture(const platform::ImageView *view)
{
    const QRectF box = view->bounds();
    if (view->contentMode() == platform::ImageView::ContentMode::ScaleToFill)
        return box;
    const QSizeF shown = platform::imageSize(view->image())
                             .scaled(box.size(), view->contentMode() == platform::ImageView::ContentMode::ScaleAspectFit
                                                     ? Qt::KeepAspectRatio
                                                     : Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(), shown);
    target.moveCenter(box.center());
    return target & box;
}

// Whether a list holding `view` scrolls: it can bring what lies under a bar into sight.
bool inScrollingList(QWidget *view, QWidget *root)
{
    for (QWidget *holder = view->parentWidget(); holder && holder != root; holder = holder->parentWidget()) {
        if (const auto *list = qobject_cast<platform::ScrollView *>(holder)) {
            const QSizeF content = list->contentSize();
            if (content.width() > list->width() + kTolerance || content.height() > list->height() + kTolerance)
                return true;
        }
    }
    return false;
}

// Whether `above` is painted after `below`: of their holders' children, the one holding
// `above` comes later (a raised child moves to the end).
bool paintedAfter(QWidget *above, QWidget *below)
{
    QList<QWidget *> belowChain;
    for (QWidget *w = below; w; w = w->parentWidget())
        belowChain.prepend(w);
    QList<QWidget *> aboveChain;
    for (QWidget *w = above; w; w = w->parentWidget())
        aboveChain.prepend(w);
    int shared = 0;
    while (shared < belowChain.size() && shared < aboveChain.size() && belowChain[shared] == aboveChain[shared])
        ++shared;
    if (shared == 0 || shared == belowChain.size() || shared == aboveChain.size())
        return false; // one holds the other
    const QObjectList &siblings = belowChain[shared - 1]->children();
    return siblings.indexOf(aboveChain[shared]) > siblings.indexOf(belowChain[shared]);
}

// Whether `view` draws anything of its own: a fill, a text or a picture.
bool drawsOver(platform::View *view)
{
    if (view->alpha() <= 0)
        return false;
    const QBrush fill = view->backgroundColor();
    if (fill.style() != Qt::NoBrush && fill.color().alpha() > 0)
        return true;
    if (const auto *label = qobject_cast<platform::Label *>(view))
        return !label->text().isEmpty() || label->attributedText();
    if (const auto *picture = qobject_cast<platform::ImageView *>(view))
        return !picture->image().isNull();
    return false;
}

} // namespace

QStringList coveredPictures(QWidget *root)
{
    QStringList covered;
    const QList<platform::View *> views = root->findChildren<platform::View *>();
    for (platform::ImageView *picture : root->findChildren<platform::ImageView *>()) {
        if (!shown(picture, root) || picture->image().isNull() || inScrollingList(picture, root))
            continue;
        const QRectF drawn = drawnPicture(picture).translated(picture->mapTo(root, QPoint()))
                             & visibleArea(picture, root).seen;
        if (drawn.width() < 1 || drawn.height() < 1)
            continue;
        QList<platform::View *> covers;
        for (platform::View *view : views) {
            if (view == picture || !shown(view, root) || !drawsOver(view) || !paintedAfter(view, picture))
                continue;
            const QRectF seen = visibleArea(view, root).seen;
            // A view over the whole window is a dimming or a sheet laid over everything.
            if (seen.contains(QRectF(QPointF(), root->size())))
                continue;
            const QRectF over = seen & drawn;
            if (over.width() < 1 || over.height() < 1)
                continue;
            // One cover is named once, not again for each of its texts.
            if (std::any_of(covers.cbegin(), covers.cend(),
                            [view](platform::View *named) { return named->isAncestorOf(view); }))
                continue;
            covers << view;
            covered << holders(picture)
                           + QStringLiteral(" under %1: %2x%3 of its picture at %4,%5")
                                 .arg(holders(view))
                                 .arg(over.width())
                                 .arg(over.height())
                                 .arg(over.x())
                                 .arg(over.y());
        }
    }
    return covered;
}

QStringList stretchedPictures(QWidget *root)
{
    // A box this much wider or narrower than its picture warps what it shows; a point or
    // two of layout rounding on a cover does not.
    constexpr double kWarp = 1.12;
    // Smaller than this, a picture is an icon or a badge drawn to its box.
    constexpr qreal kSmallest = 24;
    // Below these steps between neighbouring pixels a picture has no edge to warp: a
    // blurred backdrop or a fill.
    constexpr double kSoft = 40;
    QStringList stretched;
    for (platform::ImageView *view : root->findChildren<platform::ImageView *>()) {
        if (!shown(view, root) || view->image().isNull()
            || view->contentMode() != platform::ImageView::ContentMode::ScaleToFill)
            continue;
        const QSizeF box = view->size();
        const QSizeF picture = platform::imageSize(view->image());
        if (box.width() < kSmallest || box.height() < kSmallest || picture.isEmpty())
            continue;
        const double warp = (picture.width() / picture.height()) / (box.width() / box.height());
        if (std::max(warp, 1 / warp) <= kWarp || strongestSteps(view->image()) < kSoft)
            continue;
        const QRect at(view->mapTo(root, QPoint()), view->size());
        stretched << holders(view)
                         + QStringLiteral(" at %1,%2 %3x%4 stretches a picture of %5x%6")
                               .arg(at.x())
                               .arg(at.y())
                               .arg(at.width())
                               .arg(at.height())
                               .arg(picture.width())
                               .arg(picture.height());
    }
    return stretched;
}

int loadingPictures(QWidget *root)
{
    int loading = 0;
    for (platform::ImageView *view : root->findChildren<platform::ImageView *>())
        loading += shown(view, root) && CoverImageLoader::isLoading(view);
    return loading;
}

QStringList blankLoadingPictures(QWidget *root)
{
    QStringList blank;
    for (platform::ImageView *view : root->findChildren<platform::ImageView *>()) {
        if (shown(view, root) && CoverImageLoader::isLoading(view) && view->image().isNull())
            blank << holders(view);
    }
    return blank;
}

QStringList unfilledStrips(QWidget *root)
{
    QStringList unfilled;
    for (CircularScrollView *strip : root->findChildren<CircularScrollView *>()) {
        if (!shown(strip, root) || strip->pageCount() <= 0)
            continue;
        const QImage picture = strip->snapshot().convertToFormat(QImage::Format_ARGB32);
        const QRgb bare = strip->backgroundColor().color().rgb();
        // A page's own margin shows the bare colour too, a few points wide.
        const int widest = std::max(1, int(strip->pageWidth() / 10));
        const auto bareColumn = [&](int x) {
            for (int y = 0; y < picture.height(); ++y) {
                if (!sameColour(picture.pixel(x, y), bare))
                    return false;
            }
            return true;
        };
        int run = 0;
        for (int x = 0; x <= picture.width(); ++x) {
            if (x < picture.width() && bareColumn(x)) {
                ++run;
                continue;
            }
            if (run > widest)
                unfilled << holders(strip)
                                + QStringLiteral(": a bare band %1 wide at %2 of %3").arg(run).arg(x - run).arg(picture.width());
            run = 0;
        }
    }
    return unfilled;
}

} // namespace screenshape
