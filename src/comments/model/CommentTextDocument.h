#pragma once
// A rendered comment (CommentService::comment) laid out by Qt's text document: the text
// inserted as plain text, each attachment an image fragment of its bounds (a blank place
// when it has no picture), the line spacing as extra height between lines.

#include <QSizeF>

#include <memory>

class QTextDocument;

namespace platform {
class AttributedString;
}

namespace CommentTextDocument {

// A document laid out at `width` points (no wrapping when width is not above 0).
std::unique_ptr<QTextDocument> document(const platform::AttributedString &text, qreal width);

// The size the text takes at `width`; zero for an empty text.
QSizeF size(const platform::AttributedString &text, qreal width);

} // namespace CommentTextDocument
