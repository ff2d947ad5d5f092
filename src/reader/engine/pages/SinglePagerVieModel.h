#pragma once
// One page of the novel reader as a page source builds it: the part of the chapter
// string it shows, how it was laid out, and what the page's decorator tells.

#include "platform/AttributedString.h"

#include <QSizeF>
#include <QString>

struct TextRange {
    quint64 location = 0;
    quint64 length = 0;

    quint64 end() const { return location + length; }
    bool operator==(const TextRange &) const = default;
};

class SinglePagerVieModel {
public:
    // Page cut from the text; a loading or message page is 0.
    static constexpr qint64 TextPage = 1;
    static constexpr qint64 LoadingPage = 0;
    // Where the page stands: alone, or as the left or right half of a spread.
    enum LayoutType : qint16 { SinglePage = 0, LeftPage = 1, RightPage = 2 };
    // The turn that brought a spread's page in (hides the split line on that side).
    enum AnimateDirection : qint16 { NoDirection = 0, FromLeft = 1, FromRight = 2 };

    qint64 novelId = 0;
    qint64 articleId = 0;
    QString novelName;
    QString title;
    QString percent;
    platform::AttributedString content;
    // The part of the chapter string shown; its location is the page's reading position.
    TextRange range;
    // Of the whole chapter string.
    quint64 length = 0;
    QSizeF layoutSize;
    bool isVip = false;
    qint64 needFireMoney = 0;
    qint64 contentType = LoadingPage;
    bool isLoading = false;
    // A message page of a chapter whose text could not be fetched; the page offers to
    // fetch it again.
    bool canRetry = false;
    qint16 layoutType = SinglePage;
    qint16 animateDirection = NoDirection;
};
