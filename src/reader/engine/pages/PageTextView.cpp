#include "reader/engine/pages/PageTextView.h"

#include "reader/engine/pages/ImageTextAttachment.h"

#include <QMouseEvent>
#include <QPainter>

PageTextView::PageTextView(QWidget *parent) : View(parent)
{
}

void PageTextView::setAttributedText(const platform::AttributedString &text)
{
    m_text = text;
    m_pressed.reset();
    forgetLayout();
}

void PageTextView::replaceCharacter(int index, const platform::AttributedString &replacement)
{
    if (index < 0 || index >= m_text.length())
        return;
    platform::AttributedString text(m_text.string().left(index) + replacement.string() + m_text.string().mid(index + 1));
    const int shift = replacement.length() - 1;
    for (const platform::AttributedString::Run &run : m_text.runs()) {
        // Runs keep their place; the replaced character's old attachment is dropped.
        const int start = run.start > index ? run.start + shift : run.start;
        const int end = run.start + run.length > index ? run.start + run.length + shift : run.start + run.length;
        platform::TextAttributes attributes = run.attributes;
        if (run.start == index && run.length == 1)
            attributes.attachment.reset();
        text.addAttributes(start, end - start, attributes);
    }
    for (const platform::AttributedString::Run &run : replacement.runs())
        text.addAttributes(index + run.start, run.length, run.attributes);
    m_text = text;
    forgetLayout();
}

void PageTextView::forgetLayout()
{
    m_laidOut.reset();
    update();
}

const QtTextLayoutEngine::LaidOutText &PageTextView::laidOut() const
{
    const QSizeF size = bounds().size();
    if (!m_laidOut || m_laidOutSize != size) {
        m_laidOut = m_engine.layOutForDrawing(m_text, size.width(), size.height());
        m_laidOutSize = size;
    }
    return *m_laidOut;
}

std::shared_ptr<ImageTextAttachment> PageTextView::attachmentAt(QPointF point, int *index) const
{
    for (const QtTextLayoutEngine::AttachmentPlacement &placement : laidOut().placements()) {
        if (!placement.rect.contains(point))
            continue;
        auto attachment = std::dynamic_pointer_cast<ImageTextAttachment>(m_text.attributesAt(placement.index).attachment);
        if (!attachment)
            return nullptr;
        if (index)
            *index = placement.index;
        return attachment;
    }
    return nullptr;
}

QRectF PageTextView::rectOfAttachment(int index) const
{
    for (const QtTextLayoutEngine::AttachmentPlacement &placement : laidOut().placements())
        if (placement.index == index)
            return placement.rect;
    return {};
}

void PageTextView::drawContent(QPainter &painter)
{
    // Only what shows: a whole chapter in a scroll view is far taller than its screen.
    laidOut().draw(painter, {}, QRectF(visibleRegion().boundingRect()));
}

void PageTextView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = attachmentAt(event->position(), &m_pressedIndex);
    View::mousePressEvent(event);
}

void PageTextView::mouseReleaseEvent(QMouseEvent *event)
{
    std::shared_ptr<ImageTextAttachment> pressed = std::move(m_pressed);
    m_pressed.reset();
    int index = -1;
    if (pressed && attachmentAt(event->position(), &index) == pressed && m_onTap)
        m_onTap(pressed, index);
    View::mouseReleaseEvent(event);
}
