#pragma once
// Text with attributes over ranges (font, foreground colour, line spacing), and the
// measuring of text laid out in a given width: what labels show and what cells use to
// size themselves. Ranges are UTF-16 offsets, as in QString.

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;
class QTextLayout;

namespace platform {

struct TextAttributes {
    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;
    std::optional<qreal> lineSpacing;  // extra space between lines, in points
    std::optional<Qt::Alignment> alignment;  // of the paragraph
    std::optional<qreal> paragraphSpacing;  // extra space after the paragraph, in points
};

class AttributedString {
public:
    struct Run {
        int start = 0;
        int length = 0;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(const QString &text, const TextAttributes &attributes = {});

    const QString &string() const { return m_text; }
    int length() const { return int(m_text.size()); }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Later attributes win where ranges overlap; ranges are clipped to the text.
    void addAttributes(int start, int length, const TextAttributes &attributes);
    const QList<Run> &runs() const { return m_runs; }

    // The attributes that apply at `index`, later runs over earlier ones.
    TextAttributes attributesAt(int index) const;

private:
    QString m_text;
    QList<Run> m_runs;
};

namespace TextMeasure {

struct Options {
    qreal lineSpacing = 0;
    bool truncateLastLine = false;
    int maximumLines = 0;  // 0: no limit
};

// The size of `text` laid out within `width` (wrapping at words, else anywhere), each
// line as high as the font's line height with its leading; unrounded. Empty text: zero.
QSizeF boundingSize(const AttributedString &text, qreal width, const Options &options = {});
QSizeF boundingSize(const QString &text, const QFont &font, qreal width, const Options &options = {});

// Draws `text` laid out in `rect` the way boundingSize measures it, lines from the top;
// `alignment` places each line horizontally.
void draw(QPainter &painter, const AttributedString &text, const QRectF &rect,
          Qt::Alignment alignment, const Options &options = {});

} // namespace TextMeasure
} // namespace platform
