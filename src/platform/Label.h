#pragma once
// A text label: plain text in one font and colour, or attributed text; one line with
// its tail cut by default, or as many lines as asked (0: as many as fit). The text is
// centred vertically unless the alignment puts it against the box's top or bottom; a
// line taller than the box stands centred on it and shows whole,
// over the box's edges, unless the layer masks to the bounds. Labels ignore touches
// until user interaction is turned on.

#include "platform/AttributedString.h"
#include "platform/View.h"

namespace platform {

class Label : public View {
    Q_OBJECT
public:
    // How the last line shown ends when text is left over: in an ellipsis, or cut where
    // the line broke, the rest not shown.
    enum class LineBreakMode { TruncatingTail, Clipping };

    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QRectF &frame, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);

    // Replaces the plain text; setText replaces this again.
    std::optional<AttributedString> attributedText() const { return m_attributed; }
    void setAttributedText(const AttributedString &text);

protected:
    void drawContent(QPainter &painter) override;
    QMarginsF contentOverflow() const override;

private:
    AttributedString shownText() const;
    // The height of the first line the text shows; none without text.
    qreal firstLineHeight() const;

    QString m_text;
    std::optional<AttributedString> m_attributed;
    QFont m_font;
    QColor m_textColor = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_lines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncatingTail;
};

} // namespace platform
