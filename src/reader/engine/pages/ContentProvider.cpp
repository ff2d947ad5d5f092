/*
 * Ties one book to the notifications of chapter list loads and builds the text of message pages. A
 * load that names this book and carries code 1 ends in the virtual reloadChapterOnline(). The page
 * requests answer null here, so a subclass overrides the ones it can serve. The observer's handler
 * captures this, which is why the destructor has to take it off again.
 */
#include "reader/engine/pages/ContentProvider.h"

#include "platform/NotificationCenter.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/data/ContentsService.h"
#include "shell/LocaleService.h"

ContentProvider::ContentProvider(const Book &book) : m_book(book)
{
    platform::NotificationCenter::defaultCenter().addObserver(
        this, ContentsService::kFetchBookChaptersNotification,
        [this](const platform::Notification &notification) { loadChapterNotification(notification); });
}

ContentProvider::~ContentProvider()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ContentProvider::loadChapterNotification(const platform::Notification &notification)
{
    if (notification.name != ContentsService::kFetchBookChaptersNotification)
        return;
    // A missing bookid or code reads as 0, so a notification without a code never causes a reload.
    if (notification.userInfo.value(QStringLiteral("bookid")).toLongLong() != m_book._id
        || notification.userInfo.value(QStringLiteral("code")).toLongLong() != 1)
        return;
    reloadChapterOnline();
}

std::unique_ptr<SinglePagerVieModel> ContentProvider::currentSinglePagerVieModelOf(qint64, qint64, QSizeF)
{
    return nullptr;
}

std::unique_ptr<SinglePagerVieModel> ContentProvider::nextSinglePagerVieModelOf(const SinglePagerVieModel &)
{
    return nullptr;
}

std::unique_ptr<SinglePagerVieModel> ContentProvider::preventSinglePagerVieModelOf(const SinglePagerVieModel &)
{
    return nullptr;
}

platform::AttributedString ContentProvider::tipsContent(const QString &text)
{
    const QString shown = LocaleService::sharedInstance().localString(text);
    platform::AttributedString tips(shown + QLatin1Char('\n'));
    // The line feed stays without attributes: a message of 5 characters has them on 0 to 4, and
    // the feed stands at 5.
    tips.addAttributes(0, int(shown.size()), ReaderStyleService::sharedInstance().attrsDictionary());
    return tips;
}
