#pragma once
// Pictures in a chapter string: every picture tag replaced by an attachment character
// carrying its ImageTextAttachment, the attributes around it kept; or, without
// pictures, every tag left out.

#include "platform/AttributedString.h"
#include "reader/engine/pages/ImageTextAttachment.h"

#include <QList>

namespace PictureText {

platform::AttributedString replaceMarkup(const platform::AttributedString &text, qint64 bookId, QSizeF pageSize,
                                         const std::shared_ptr<const ImageTextAttachment::Environment> &environment);

// The text without its picture tags, for a reader that shows no pictures: markup is
// never shown as text. A line that held nothing but tags (and blanks) goes whole, its
// line feed with it; the attributes around the tags stay.
platform::AttributedString removeMarkup(const platform::AttributedString &text);

// The picture attachments of a text with the index of their character, in text order.
struct Found {
    int index = 0;
    std::shared_ptr<ImageTextAttachment> attachment;
};
QList<Found> attachments(const platform::AttributedString &text);

} // namespace PictureText
