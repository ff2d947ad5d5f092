/*
 * Finds where a keyword occurs in a text, colours those ranges, and measures texts for layout.
 * Highlighting sets base attributes on the whole text and then lays the match colour over what
 * keywordRanges returns, so both agree on what counts as a match. The size functions hand over to
 * platform::TextMeasure, and those taking a plain text answer for an empty one themselves.
 */
#include "foundation/values/NSStringZRMatchAttributedString.h"

#include "platform/Color.h"
#include "platform/Font.h"

namespace NSStringZRMatchAttributedString {

QList<QPair<int, int>> keywordRanges(const QString &text, const QString &keyword)
{
    QList<QPair<int, int>> ranges;
    // An empty keyword must stop here: it would be found at once with length 0, and the loop below
    // would never advance.
    if (keyword.isEmpty() || text.isEmpty())
        return ranges;
    const int length = int(text.size());
    const int keyLength = int(keyword.size());
    int position = 0;
    while (position < length) {
        // Like a text scanner in its default settings: blanks are skipped before each scan.
        while (position < length && text.at(position).isSpace())
            ++position;
        if (position >= length)
            break;
        // Only the start of the search has moved past blanks. In " a a" the keyword " a" is sought
        // from 1, giving the single range (2, 2).
        const int found = int(text.indexOf(keyword, position, Qt::CaseInsensitive));
        if (found < 0)
            break;
        ranges.append({found, keyLength});
        // Continuing after the match keeps ranges in order and free of overlap: "aa" in "aaa"
        // gives only (0, 2).
        position = found + keyLength;
    }
    return ranges;
}

std::optional<platform::AttributedString> buildAttributedStringWithKeyword(const QString &text, const QString &keyword,
                                                                           const std::optional<QFont> &textFont,
                                                                           const std::optional<QColor> &textColor,
                                                                           const std::optional<QColor> &matchColor)
{
    if (keyword.isEmpty() || text.isEmpty())
        return std::nullopt;
    platform::TextAttributes base;
    base.font = textFont.value_or(platform::Font::systemFont(platform::Font::systemFontSize));
    base.foregroundColor = textColor.value_or(platform::Color::darkGray());
    platform::AttributedString result(text, base);
    platform::TextAttributes match;
    // Only the colour is set for a match; the font is named in base alone.
    match.foregroundColor = matchColor.value_or(QColor(255, 195, 60));
    for (const auto &range : keywordRanges(text, keyword))
        result.addAttributes(range.first, range.second, match);
    return result;
}

QSizeF intrinsicStringSizeWithStateInfo(const QString &text, const QFont &font, qreal width)
{
    if (text.isEmpty())
        return {0, 0};
    return platform::TextMeasure::boundingSize(text, font, width);
}

QSizeF intrinsicContentSizeWithStateInfo(const QString &text, const QFont &font, qreal blank, qreal width)
{
    // An empty text still gets the blank: width 0, height equal to `blank`.
    QSizeF size = intrinsicStringSizeWithStateInfo(text, font, width);
    size.setHeight(size.height() + blank);
    return size;
}

QSizeF intrinsAttributedStringSizeWithStateInfo(const QString &text, const QFont &font, qreal width, qreal lineSpacing)
{
    if (text.isEmpty())
        return {0, 0};
    platform::TextMeasure::Options options;
    options.lineSpacing = lineSpacing;
    return platform::TextMeasure::boundingSize(text, font, width, options);
}

} // namespace NSStringZRMatchAttributedString

namespace NSAttributedStringExtension {

qreal heightUsedDrawingWithWidth(const platform::AttributedString &text, qreal width)
{
    return platform::TextMeasure::boundingSize(text, width).height();
}

} // namespace NSAttributedStringExtension
