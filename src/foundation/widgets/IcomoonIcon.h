#pragma once
// The application's icon font "icomoon" (resource "icomoon.ttf"): named glyphs as
// icons of any size, and images of some of them in a colour. An icon is one glyph code
// at a size in points; it draws only glyphs the font has, so a code the font lacks
// draws nothing rather than another font's glyph or a box.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

namespace platform {
class AttributedString;
}

class IcomoonIcon {
public:
    static inline const QString fontName = QStringLiteral("icomoon");

    IcomoonIcon(const QString &code, qreal size);

    // Registers the font file on first use in the process, from whichever thread asks
    // first; the font named "icomoon" at `size` points. Labels may use it directly.
    static QFont iconFontWithSize(qreal size);
    static IcomoonIcon iconWithName(const QString &code, qreal size);

    QString code() const { return m_code; }
    qreal size() const { return m_size; }
    std::optional<QColor> foregroundColor() const { return m_color; }
    void setForegroundColor(const QColor &color) { m_color = color; }

    // The glyph as text in the icon font, with its colour when one is set.
    platform::AttributedString attributedString() const;
    // True when the font has a glyph for the code.
    bool hasGlyph() const;
    // Draws the glyph with its line box centred in `rect` (black unless coloured).
    void drawInRect(QPainter &painter, const QRectF &rect) const;
    // The icon centred in a transparent image of `size` points at the screen's scale.
    QImage imageWithSize(const QSizeF &size) const;

    static IcomoonIcon heartWithSize(qreal size);
    static IcomoonIcon thumbsUpOWithSize(qreal size);
    static IcomoonIcon thumbsDownOWithSize(qreal size);
    static IcomoonIcon thumbsUpWithSize(qreal size);
    static IcomoonIcon thumbsDownWithSize(qreal size);
    static IcomoonIcon databaseWithSize(qreal size);
    static IcomoonIcon tagWithSize(qreal size);
    static IcomoonIcon tagsWithSize(qreal size);
    static IcomoonIcon starWithSize(qreal size);
    static IcomoonIcon starOWithSize(qreal size);
    static IcomoonIcon pencilSquareOWithSize(qreal size);
    static IcomoonIcon commentSquareOWithSize(qreal size);
    static IcomoonIcon commentsWithSize(qreal size);
    static IcomoonIcon commentsOWithSize(qreal size);
    static IcomoonIcon keyboardOWithSize(qreal size);
    static IcomoonIcon thListWithSize(qreal size);
    static IcomoonIcon fileTextOWithSize(qreal size);
    static IcomoonIcon shareSquareOWithSize(qreal size);
    static IcomoonIcon playWithSize(qreal size);
    static IcomoonIcon pauseWithSize(qreal size);
    static IcomoonIcon stepBackwardWithSize(qreal size);
    static IcomoonIcon stepForwardWithSize(qreal size);
    static IcomoonIcon musicWithSize(qreal size);

    // The glyph at `fontSize` in `color`, centred in an image of `imageSize`.
    static QImage imageSizeColorOfThumbsUpFont(const QSizeF &imageSize, const QColor &color, qreal fontSize);
    static QImage imageSizeColorOfKeyboardOFont(const QSizeF &imageSize, const QColor &color, qreal fontSize);
    static QImage imageSizeColorOfHeartFont(const QSizeF &imageSize, const QColor &color, qreal fontSize);
    static QImage imageSizeColorOfPlayFont(const QSizeF &imageSize, const QColor &color, qreal fontSize);

private:
    QString m_code;
    qreal m_size;
    std::optional<QColor> m_color;
};
