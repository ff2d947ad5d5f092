#include "platform/Label.h"

#include "platform/Font.h"

#include <QPainter>

namespace platform {

Label::Label(QWidget *parent) : Label(QRectF(), parent)
{
}

Label::Label(const QRectF &frame, QWidget *parent) : View(frame, parent), m_font(Font::systemFont(17))
{
    setUserInteractionEnabled(false);
}

void Label::setText(const QString &text)
{
    m_text = text;
    m_attributed.reset();
    update();
}

void Label::setFont(const QFont &font)
{
    m_font = font;
    update();
}
void Label::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}
void Label::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}
void Label::setNumberOfLines(int lines)
{
    m_lines = lines;
    update();
}

void Label::setAttributedText(const AttributedString &text)
{
    m_attributed = text;
    m_text = text.string();
    update();
}

AttributedString Label::shownText() const
{
    if (m_attributed)
        return *m_attributed;
    TextAttributes attributes;
    attributes.font = m_font;
    attributes.foregroundColor = m_textColor;
    return AttributedString(m_text, attributes);
}

void Label::drawContent(QPainter &painter)
{
    const AttributedString text = shownText();
    if (text.isEmpty())
        return;
    TextMeasure::Options options;
    options.maximumLines = m_lines;
    options.truncateLastLine = true;
    const QRectF box = bounds();
    const QSizeF size = TextMeasure::boundingSize(text, box.width(), options);
    qreal height = size.height();
    if (height > box.height()) {
        // A box lower than one line shows that line centred on it: the font's spare room
        // above and below its glyphs is what the edges cut, not the glyphs.
        TextMeasure::Options first = options;
        first.maximumLines = 1;
        height = qMax(box.height(), TextMeasure::boundingSize(text, box.width(), first).height());
    }
    const QRectF area(box.left(), box.top() + (box.height() - height) / 2, box.width(), height);
    painter.setPen(m_textColor);
    painter.setFont(m_font);
    TextMeasure::draw(painter, text, area, m_alignment, options);
}

} // namespace platform
