#include "comments/model/CommentTextDocument.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace CommentTextDocument {

namespace {

QTextCharFormat charFormat(const platform::TextAttributes &attributes)
{
    QTextCharFormat format;
    if (attributes.font)
        format.setFont(*attributes.font);
    if (attributes.foregroundColor)
        format.setForeground(*attributes.foregroundColor);
    return format;
}

// A transparent picture for attachments that draw nothing: a missing resource would
// draw the text engine's broken-image mark instead.
QImage blank(const QSizeF &size)
{
    QImage image(std::max(1, qCeil(size.width())), std::max(1, qCeil(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

std::unique_ptr<QTextDocument> document(const platform::AttributedString &text, qreal width)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    if (width > 0)
        doc->setTextWidth(width);
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    doc->setDefaultTextOption(option);
    if (text.isEmpty())
        return doc;

    const platform::TextAttributes first = text.attributesAt(0);
    doc->setDefaultFont(first.font.value_or(platform::Font::systemFont(12)));
    qreal spacing = 0;
    for (const auto &run : text.runs()) {
        if (run.attributes.lineSpacing)
            spacing = *run.attributes.lineSpacing;
    }

    // Where attributes may change: the ends of every run.
    QList<int> cuts{0, text.length()};
    for (const auto &run : text.runs()) {
        cuts.append(run.start);
        cuts.append(run.start + run.length);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    QTextCursor cursor(doc.get());
    QTextBlockFormat block;
    block.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(block);
    int images = 0;
    const QString &string = text.string();
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        const int start = cuts.at(i);
        const int end = cuts.at(i + 1);
        const platform::TextAttributes attributes = text.attributesAt(start);
        if (attributes.attachment && end - start == 1 && string.at(start) == QChar(platform::attachmentCharacter)) {
            const QSizeF bounds = attributes.attachment->boundsForLineWidth(width);
            QImage picture = attributes.attachment->image();
            if (picture.isNull())
                picture = blank(bounds);
            const QUrl name(QStringLiteral("comment-image:%1").arg(images++));
            doc->addResource(QTextDocument::ImageResource, name, picture);
            QTextImageFormat image;
            image.setName(name.toString());
            image.setWidth(bounds.width());
            image.setHeight(bounds.height());
            cursor.insertImage(image);
            continue;
        }
        // Plain text: line breaks become paragraphs that keep the block format.
        cursor.insertText(string.mid(start, end - start), charFormat(attributes));
    }
    return doc;
}

QSizeF size(const platform::AttributedString &text, qreal width)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const auto doc = document(text, width);
    return doc->documentLayout()->documentSize();
}

} // namespace CommentTextDocument
