#include "comments/phone/CommentTextView.h"

#include "comments/model/CommentTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

CommentTextView::CommentTextView(QWidget *parent) : platform::View(parent) {}

CommentTextView::~CommentTextView() = default;

void CommentTextView::setAttributedText(const platform::AttributedString &text)
{
    m_text = text;
    m_document.reset();
    update();
}

qreal CommentTextView::heightForWidth(qreal width) const
{
    return CommentTextDocument::size(m_text, width).height();
}

void CommentTextView::drawContent(QPainter &painter)
{
    platform::View::drawContent(painter);
    if (m_text.isEmpty())
        return;
    const qreal width = bounds().width();
    if (!m_document || m_documentWidth != width) {
        m_document = CommentTextDocument::document(m_text, width);
        m_documentWidth = width;
    }
    painter.save();
    painter.setClipRect(bounds());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = bounds();
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}
