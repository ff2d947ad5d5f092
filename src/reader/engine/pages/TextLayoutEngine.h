#pragma once
// What pagination asks of a text layout engine: the lines an attributed text breaks
// into at a width, from the top. Production lays out with Qt's text layout and real
// fonts (QtTextLayoutEngine); tests can put an engine of fixed metrics in its place.
// Pure: no widgets, safe off the main thread.

#include "platform/AttributedString.h"

#include <QList>
#include <QRectF>

class QPainter;

struct LaidOutLine {
    // UTF-16 range of the text the line shows; a paragraph's last line includes its
    // line feed, so the lines of a text cover it without a gap.
    int start = 0;
    int length = 0;
    qreal top = 0;
    // Without the spacing below it.
    qreal height = 0;

    qreal bottom() const { return top + height; }
    int end() const { return start + length; }
};

class TextLayoutEngine {
public:
    virtual ~TextLayoutEngine() = default;

    // The lines of `text` laid out `width` wide, each line below the last by its line
    // spacing and after a paragraph by its paragraph spacing. Laying out stops after
    // the first line whose bottom passes `maximumHeight` (that line is included).
    virtual QList<LaidOutLine> layoutLines(const platform::AttributedString &text, qreal width, qreal maximumHeight) const = 0;
};

// An attachment character stands on a line of its own, as high as its picture; the text
// around it breaks into lines before and after it.
class QtTextLayoutEngine : public TextLayoutEngine {
public:
    QList<LaidOutLine> layoutLines(const platform::AttributedString &text, qreal width, qreal maximumHeight) const override;

    struct AttachmentPlacement {
        int index = 0;
        QRectF rect;
    };
    // Paints `text` laid out exactly as layoutLines lays it out, `width` wide from
    // `origin`, lines whose top lies below `maximumHeight` left out; answers where each
    // attachment was drawn (for taps). With a `visible` band (in the painter's
    // coordinates) only the lines that reach into it are drawn, and laying out stops
    // below it: a whole chapter in a scroll view costs what its screen shows.
    QList<AttachmentPlacement> draw(QPainter &painter, const platform::AttributedString &text, QPointF origin, qreal width,
                                    qreal maximumHeight, const QRectF &visible = {}) const;

private:
    QList<LaidOutLine> layOut(const platform::AttributedString &text, qreal width, qreal maximumHeight, QPainter *painter,
                              QPointF origin, QList<AttachmentPlacement> *placements, const QRectF &visible = {}) const;
};
