#include "comments/phone/CommentTextView.h"

#include "comments/model/CommentTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Where the text of `doc` after the last line whose glyphs end within `height` starts,
// and where that line starts; the first line counts as fitting when none does.
struct LastLine {
    int start = 0;
    int end = -1;
};

LastLine lastLineWithin(QTextDocument &doc, qreal height)
{
    LastLine last;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const qreal top = doc.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (last.end >= 0 && top + line.y() + line.ascent() + line.descent() > height + 0.5)
                return last;
            last.start = block.position() + line.textStart();
            last.end = last.start + line.textLength();
        }
    }
    return last;
}

qreal glyphBottom(QTextDocument &doc)
{
    doc.documentLayout()->documentSize();
    const QTextBlock block = doc.lastBlock();
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return 0;
    const QTextLine line = layout->lineAt(layout->lineCount() - 1);
    return doc.documentLayout()->blockBoundingRect(block).top() + line.y() + line.ascent() + line.descent();
}

// Cuts `doc` after its last line within `height` and ends that line in an ellipsis,
// dropping characters from its end until the ellipsis stays on it.
void endInEllipsis(QTextDocument &doc, qreal height)
{
    if (glyphBottom(doc) <= height + 0.5)
        return;
    const LastLine last = lastLineWithin(doc, height);
    QTextCursor cursor(&doc);
    cursor.setPosition(last.end);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(last.end);
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(last.end);
    // The layout follows an edit once it is asked for the document's size.
    const auto lastBlockLines = [&doc] {
        doc.documentLayout()->documentSize();
        return doc.lastBlock().layout()->lineCount();
    };
    const int lines = lastBlockLines();
    cursor.insertText(QStringLiteral("\u2026"), format.isImageFormat() ? QTextCharFormat() : format);
    for (int at = last.end; at > last.start && lastBlockLines() > lines; --at) {
        QTextCursor before(&doc);
        before.setPosition(at);
        before.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        before.removeSelectedText();
    }
}

} // namespace

CommentTextView::CommentTextView(QWidget *parent) : platform::View(parent)
{
}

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

qreal CommentTextView::heightForWidth(qreal width, int maximumLines) const
{
    if (maximumLines <= 0 || m_text.isEmpty())
        return heightForWidth(width);
    const std::unique_ptr<QTextDocument> doc = CommentTextDocument::document(m_text, width);
    doc->documentLayout()->documentSize();
    int lines = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const qreal top = doc->documentLayout()->blockBoundingRect(block).top();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            if (++lines == maximumLines) {
                const QTextLine line = layout->lineAt(i);
                const bool last = i + 1 == layout->lineCount() && !block.next().isValid();
                return last ? heightForWidth(width) : top + line.y() + line.ascent() + line.descent();
            }
        }
    }
    return heightForWidth(width);
}

QTextDocument &CommentTextView::shownDocument() const
{
    const QSizeF size = bounds().size();
    if (!m_document || m_documentSize != size) {
        m_document = CommentTextDocument::document(m_text, size.width());
        endInEllipsis(*m_document, size.height());
        m_documentSize = size;
    }
    return *m_document;
}

QString CommentTextView::shownText() const
{
    return m_text.isEmpty() ? QString() : shownDocument().toPlainText();
}

void CommentTextView::drawContent(QPainter &painter)
{
    platform::View::drawContent(painter);
    if (m_text.isEmpty())
        return;
    QTextDocument &document = shownDocument();
    painter.save();
    painter.setClipRect(bounds());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = bounds();
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}
