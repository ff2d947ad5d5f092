#include "reader/engine/pages/PageTextView.h"

#include "reader/engine/pages/ImageTextAttachment.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

PageTextView::PageTextView(QWidget *parent) : View(parent)
{
}

void PageTextView::setAttributedText(const platform::AttributedString &text)
{
    m_text = text;
    m_pressed.reset();
    update();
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
    update();
}

QList<QtTextLayoutEngine::AttachmentPlacement> PageTextView::placements() const
{
    // Laid out into an image nobody sees: the same pass that draws finds the pictures.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    return m_engine.draw(painter, m_text, {}, bounds().width(), bounds().height());
}

std::shared_ptr<ImageTextAttachment> PageTextView::attachmentAt(QPointF point, int *index) const
{
    for (const QtTextLayoutEngine::AttachmentPlacement &placement : placements()) {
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
    for (const QtTextLayoutEngine::AttachmentPlacement &placement : placements())
        if (placement.index == index)
            return placement.rect;
    return {};
}

void PageTextView::drawContent(QPainter &painter)
{
    // Only what shows: a whole chapter in a scroll view is far taller than its screen.
    m_engine.draw(painter, m_text, {}, bounds().width(), bounds().height(), QRectF(visibleRegion().boundingRect()));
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
