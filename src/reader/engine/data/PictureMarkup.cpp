#include "reader/engine/data/PictureMarkup.h"

#include <QRegularExpression>

namespace PictureMarkup {

QList<Tag> find(QStringView text)
{
    // Lazy: the address ends at the first closing tag; "." stops at line ends.
    static const QRegularExpression pattern(QStringLiteral("\\[img(?:=(\\d+),(\\d+))?\\](.*?)\\[/img\\]"));
    QList<Tag> tags;
    // Most chapters hold no picture: a plain search passes over a megabyte far sooner
    // than the expression does.
    if (!text.contains(QLatin1String("[img")))
        return tags;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        Tag tag;
        tag.start = int(match.capturedStart(0));
        tag.length = int(match.capturedLength(0));
        tag.url = match.captured(3);
        tag.sized = match.hasCaptured(1);
        if (tag.sized) {
            tag.width = match.capturedView(1).toDouble();
            tag.height = match.capturedView(2).toDouble();
        }
        tags.append(tag);
    }
    return tags;
}

bool isWebAddress(const QString &url)
{
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace PictureMarkup
