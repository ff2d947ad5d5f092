// The content service's local text books: a TXT file split into one volume and one
// chapter entry per heading line.

#include "reader/engine/data/ContentsService.h"

#include "data/store/DBService.h"
#include "foundation/values/NSDataReallyMapped.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/LocalBookText.h"

#include <QFileInfo>

const QString ContentsService::kFetchLocalBookArticlesNotification = QStringLiteral(
    "ContentsServiceFetchLocalBookArticlesNotification");

void ContentsService::fetchLocalBookArticles(const Book &book)
{
    if (book.local == 0)
        return;
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Background, [this, book] {
        splitLocalBook(book);
        platform::NotificationCenter::defaultCenter().postOnMain(kFetchLocalBookArticlesNotification, this,
                                                                 {{QStringLiteral("bookid"), qlonglong(book._id)}});
    });
}

void ContentsService::splitLocalBook(const Book &book)
{
    if (!QFileInfo(book.path).isFile())
        return;
    const std::shared_ptr<const MappedData> data = NSDataReallyMapped::dataWithContentsOfReallyMappedFile(book.path);
    const std::optional<QString> text = data ? LocalBookText::decode(data->view()) : std::nullopt;
    if (!text) {
        Log::info(QStringLiteral("-------- ********************* 解码不成功"));
        return;
    }
    const QList<LocalBookText::Heading> headings = LocalBookText::findHeadings(*text);

    Chapter volume;
    volume.bookId = book._id;
    volume.sno = 1;
    volume.title = QStringLiteral("智能分卷");
    volume.local = 1;
    volume.pos = 0;
    QList<Article> articles;
    articles.reserve(headings.size());
    for (const LocalBookText::Heading &heading : headings) {
        Article article;
        article.bookId = book._id;
        article.csno = 1;
        article.sno = float(heading.sno);
        article.title = heading.title;
        article.isDownload = 1;
        article.local = 1;
        article.pos = heading.pos;
        articles.append(article);
    }

    // The old directory goes and the new one comes in one transaction: a reader never
    // finds the book without chapters halfway, a failure keeps the old ones, and a book
    // of thousands of chapters costs one commit instead of one per row.
    const auto replace = [&](DBService::Transaction &transaction) {
        const QVariantList bookId{qlonglong(book._id)};
        const QString deleteRows = QStringLiteral(" delete from %1 where bookId = ? ");
        if (!transaction.exeUpdate(deleteRows.arg(Chapter::recordClass().name()), bookId)
            || !transaction.exeUpdate(deleteRows.arg(Article::recordClass().name()), bookId))
            return false;
        if (articles.isEmpty())
            return true;
        if (!transaction.create(volume, true))
            return false;
        for (Article &article : articles)
            article.chapterId = volume._id;
        return transaction.batchCreate(articles, true);
    };
    if (!DBService::sharedInstance().inTransaction(replace))
        Log::info(QStringLiteral("-------- the chapters of local book %1 were not stored").arg(book._id));
}
