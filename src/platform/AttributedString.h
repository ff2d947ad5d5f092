#pragma once
// Text with attributes over ranges (font, foreground colour, line spacing), and the
// measuring of text laid out in a given width: what labels show and what cells use to
// size themselves. Ranges are UTF-16 offsets, as in QString.

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QImage;
class QPainter;
class QTextLayout;

namespace platform {

// An object shown inline in place of one character of a text (the object replacement
// character U+FFFC): a picture on its own line, laid out at the size it answers for
// the line width.
class TextAttachment {
public:
    virtual ~TextAttachment() = default;
    // The size on the page when a line is `lineWidth` wide; empty for nothing shown.
    virtual QSizeF boundsForLineWidth(qreal lineWidth) const = 0;
    virtual QImage image() const = 0;
};

// The character an attachment stands on.
inline constexpr char16_t attachmentCharacter = u'\uFFFC';

struct TextAttributes {
    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;
    std::optional<qreal> lineSpacing;           // extra space between lines, in points
    std::optional<Qt::Alignment> alignment;     // of the paragraph
    std::optional<qreal> paragraphSpacing;      // extra space after the paragraph, in points
    std::shared_ptr<TextAttachment> attachment; // on an attachment character only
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
    // With truncateLastLine, whether the last line shown ends in an ellipsis when text is
    // left over; without, the line stands as the layout broke it and the rest is not shown.
    bool ellipsis = true;
    int maximumLines = 0; // 0: no limit
};

// The size of `text` laid out within `width` (wrapping at words, else anywhere), each
// line as high as the platform's line of its fonts (Font::lineMetrics); unrounded.
// Empty text: zero.
QSizeF boundingSize(const AttributedString &text, qreal width, const Options &options = {});
QSizeF boundingSize(const QString &text, const QFont &font, qreal width, const Options &options = {});

// Draws `text` laid out in `rect` the way boundingSize measures it, lines from the top;
// `alignment` places each line horizontally.
void draw(QPainter &painter, const AttributedString &text, const QRectF &rect, Qt::Alignment alignment,
          const Options &options = {});

} // namespace TextMeasure
} // namespace platform
