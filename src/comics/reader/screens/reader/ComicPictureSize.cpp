/*
 * Reads the w and h values out of an address by splitting its text, without opening the picture.
 */
#include "comics/reader/screens/reader/ComicPictureSize.h"

#include <QStringList>

namespace ComicPictureSize {

QSizeF fromUrl(const QString &url)
{
    const qsizetype mark = url.indexOf(QLatin1Char('?'));
    if (mark < 0 || mark == url.size() - 1)
        return {};
    const QStringList parts = url.mid(mark + 1).split(QLatin1Char('&'));
    // Returns an invalid size (-1 by -1), whereas a longer query lacking both names, such as
    // "?a=1&b=2", gives 0 by 0.
    if (parts.size() <= 1)
        return {};
    double w = 0;
    double h = 0;
    for (const QString &part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = part.left(eq);
        if (name == QLatin1String("w"))
            w = part.mid(eq + 1).toDouble();
        else if (name == QLatin1String("h"))
            h = part.mid(eq + 1).toDouble();
    }
    return {w, h};
}

} // namespace ComicPictureSize
