#include "reader/engine/pages/PictureText.h"

#include "reader/engine/data/PictureMarkup.h"

#include <algorithm>

namespace PictureText {

platform::AttributedString replaceMarkup(const platform::AttributedString &text, qint64 bookId, QSizeF pageSize,
                                         const std::shared_ptr<const ImageTextAttachment::Environment> &environment)
{
    const QList<PictureMarkup::Tag> tags = PictureMarkup::find(text.string());
    if (tags.isEmpty())
        return text;
    QString replaced;
    replaced.reserve(text.length());
    QList<platform::AttributedString> pictures;
    int from = 0;
    for (const PictureMarkup::Tag &tag : tags) {
        replaced += QStringView(text.string()).mid(from, tag.start - from);
        auto attachment = std::make_shared<ImageTextAttachment>(environment);
        attachment->imageUrl = tag.url;
        attachment->bookId = bookId;
        attachment->contentSize = pageSize;
        attachment->imageWidth = tag.width;
        attachment->imageHeight = tag.height;
        pictures.append(attachment->attributedString());
        replaced += QChar(platform::attachmentCharacter);
        from = tag.end();
    }
    replaced += QStringView(text.string()).mid(from);

    // An offset of the old text in the new one: a tag shrinks to one character, an
    // offset inside a tag moves to that character's start (`end`: past it).
    const auto map = [&tags](int offset, bool end) {
        int removed = 0;
        for (const PictureMarkup::Tag &tag : tags) {
            if (offset >= tag.end()) {
                removed += tag.length - 1;
                continue;
            }
            if (offset > tag.start)
                return tag.start - removed + (end ? 1 : 0);
            break;
        }
        return offset - removed;
    };
    platform::AttributedString result(replaced);
    for (const platform::AttributedString::Run &run : text.runs()) {
        const int start = map(run.start, false);
        result.addAttributes(start, map(run.start + run.length, true) - start, run.attributes);
    }
    int removed = 0;
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const PictureMarkup::Tag &tag = tags.at(i);
        const platform::AttributedString &picture = pictures.at(i);
        for (const platform::AttributedString::Run &run : picture.runs())
            result.addAttributes(tag.start - removed, 1, run.attributes);
        removed += tag.length - 1;
    }
    return result;
}

namespace {

bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

platform::AttributedString removeMarkup(const platform::AttributedString &text)
{
    const QString &string = text.string();
    const QList<PictureMarkup::Tag> tags = PictureMarkup::find(string);
    if (tags.isEmpty())
        return text;
    // The ranges to cut, in text order and apart: the tags, or a line that held only tags.
    struct Cut {
        int start;
        int end;
    };
    QList<Cut> cuts;
    for (qsizetype i = 0; i < tags.size();) {
        const int tagStart = tags.at(i).start;
        const int lineStart = tagStart == 0 ? 0 : int(string.lastIndexOf(QLatin1Char('\n'), tagStart - 1)) + 1;
        int lineEnd = int(string.indexOf(QLatin1Char('\n'), tagStart));
        if (lineEnd < 0)
            lineEnd = int(string.size());
        qsizetype j = i;
        int from = lineStart;
        bool blank = true;
        for (; j < tags.size() && tags.at(j).start < lineEnd; ++j) {
            blank = blank && isBlank(QStringView(string).mid(from, tags.at(j).start - from));
            from = tags.at(j).end();
        }
        blank = blank && isBlank(QStringView(string).mid(from, lineEnd - from));
        if (blank) {
            cuts.append({lineStart, lineEnd < string.size() ? lineEnd + 1 : lineEnd});
        } else {
            for (qsizetype k = i; k < j; ++k)
                cuts.append({tags.at(k).start, tags.at(k).end()});
        }
        i = j;
    }

    QString kept;
    kept.reserve(string.size());
    int from = 0;
    for (const Cut &cut : std::as_const(cuts)) {
        kept += QStringView(string).mid(from, cut.start - from);
        from = cut.end;
    }
    kept += QStringView(string).mid(from);
    // An offset of the old text in the new one; one inside a cut moves to where it was.
    const auto map = [&cuts](int offset) {
        int removed = 0;
        for (const Cut &cut : cuts) {
            if (offset >= cut.end) {
                removed += cut.end - cut.start;
                continue;
            }
            if (offset > cut.start)
                return cut.start - removed;
            break;
        }
        return offset - removed;
    };
    platform::AttributedString result(kept);
    for (const platform::AttributedString::Run &run : text.runs()) {
        const int start = map(run.start);
        const int end = map(run.start + run.length);
        if (end > start)
            result.addAttributes(start, end - start, run.attributes);
    }
    return result;
}

QList<Found> attachments(const platform::AttributedString &text)
{
    QList<Found> found;
    const QString &string = text.string();
    for (int i = 0; i < string.size(); ++i) {
        if (string.at(i) != QChar(platform::attachmentCharacter))
            continue;
        if (auto picture = std::dynamic_pointer_cast<ImageTextAttachment>(text.attributesAt(i).attachment))
            found.append({i, std::move(picture)});
    }
    return found;
}

} // namespace PictureText
