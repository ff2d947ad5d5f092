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
    contentOverflowChanged();
    update();
}

void Label::setFont(const QFont &font)
{
    m_font = font;
    contentOverflowChanged();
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

void Label::setLineBreakMode(LineBreakMode mode)
{
    m_lineBreakMode = mode;
    update();
}

void Label::setAttributedText(const AttributedString &text)
{
    m_attributed = text;
    m_text = text.string();
    contentOverflowChanged();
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
    options.ellipsis = m_lineBreakMode == LineBreakMode::TruncatingTail;
    const QRectF box = bounds();
    const QSizeF size = TextMeasure::boundingSize(text, box.width(), options);
    qreal height = size.height();
    // A box lower than one line shows that line centred on it (contentOverflow).
    const bool overflows = height > box.height();
    if (overflows)
        height = qMax(box.height(), firstLineHeight());
    // The lines stand centred in the box unless the alignment puts them against its top
    // or its bottom.
    qreal top = box.top() + (box.height() - height) / 2;
    if (!overflows && m_alignment & Qt::AlignTop)
        top = box.top();
    else if (!overflows && m_alignment & Qt::AlignBottom)
        top = box.bottom() - height;
    const QRectF area(box.left(), top, box.width(), height);
    painter.setPen(m_textColor);
    painter.setFont(m_font);
    TextMeasure::draw(painter, text, area, m_alignment, options);
}

qreal Label::firstLineHeight() const
{
    if (m_text.isEmpty())
        return 0;
    // As high as the faces of its characters make it (a Chinese line is taller).
    TextMeasure::Options first;
    first.maximumLines = 1;
    return TextMeasure::boundingSize(shownText(), bounds().width(), first).height();
}

QMarginsF Label::contentOverflow() const
{
    // The phone's label leaves its text unclipped: a line taller than the box stands out
    // of it above and below by as much, glyphs whole. A label folded to no size stays
    // out of sight, text and all.
    if (bounds().isEmpty())
        return {};
    const qreal spill = (firstLineHeight() - bounds().height()) / 2;
    return spill > 0 ? QMarginsF(0, spill, 0, spill) : QMarginsF();
}

} // namespace platform
