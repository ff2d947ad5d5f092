#pragma once
// What pagination asks of a text layout engine: the lines an attributed text breaks
// into at a width, from the top. Production lays out with Qt's text layout and real
// fonts (QtTextLayoutEngine); tests can put an engine of fixed metrics in its place.
// Pure: no widgets, safe off the main thread.

#include "platform/AttributedString.h"

#include <QList>
#include <QRectF>

#include <memory>

class QPainter;
class QTextLayout;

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

    // A text laid out once for painting, as layoutLines lays it out: a view keeps it while
    // its text and size stay, so a whole chapter in a scroll view is laid out once and each
    // step paints only the band it shows.
    class LaidOutText {
    public:
        // Paints the lines and pictures from `origin`; with a `visible` band (in the
        // painter's coordinates) only those reaching into it.
        void draw(QPainter &painter, QPointF origin, const QRectF &visible = {}) const;
        // Where each picture stands, from the text's top left corner.
        QList<AttachmentPlacement> placements() const;

    private:
        friend class QtTextLayoutEngine;
        struct Piece {
            // A run of text between pictures, its lines placed from the text's top...
            std::shared_ptr<QTextLayout> layout;
            // ...or one picture, whose image is asked for at each paint.
            std::shared_ptr<platform::TextAttachment> attachment;
            int index = 0;
            QRectF rect;
            qreal top = 0;
            qreal bottom = 0;
        };
        QList<Piece> m_pieces;
        // Lines whose top lies below it are not painted.
        qreal m_maximumHeight = 0;
    };
    // `text` laid out `width` wide, lines whose top lies below `maximumHeight` left out.
    LaidOutText layOutForDrawing(const platform::AttributedString &text, qreal width, qreal maximumHeight) const;

    // Lays out and paints at once; answers where each attachment was drawn (for taps).
    QList<AttachmentPlacement> draw(QPainter &painter, const platform::AttributedString &text, QPointF origin, qreal width,
                                    qreal maximumHeight, const QRectF &visible = {}) const;

private:
    QList<LaidOutLine> layOut(const platform::AttributedString &text, qreal width, qreal maximumHeight,
                              LaidOutText *kept) const;
};
