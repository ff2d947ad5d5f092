/*
 * Fills an in-memory store with one book's articles and their text, then hands out an environment
 * that joins this store, a layout engine and the text styles for the page source to use.
 * Everything is in place once the constructor returns, so the store's fetching calls have nothing
 * to do. Page boundaries rest on the generated text, the fonts, the line spacing and the page size
 * together, and a change to one of them can move the boundaries.
 */
#pragma once
// The pagination benchmark's book, shared with the test that holds its page boundaries:
// chapters of generated Chinese prose in a store kept in memory, paged with the real
// fonts at phone size through the online page source.

#include "BenchText.h"

#include "foundation/values/AppFont.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/pages/OnlineContentProvider.h"
#include "reader/engine/pages/TextLayoutEngine.h"

#include <QHash>

namespace paginationbook {

inline const QSizeF phonePage(335, 560);

inline platform::TextAttributes bodyAttributes()
{
    platform::TextAttributes attributes;
    attributes.font = AppFont::hyQiHei(18);
    attributes.foregroundColor = QColor(0x3b, 0x30, 0x24);
    attributes.lineSpacing = 8;
    return attributes;
}

inline platform::TextAttributes titleAttributes()
{
    // Starts from the body style, so colour and line spacing stay shared and only the font size
    // differs.
    platform::TextAttributes attributes = bodyAttributes();
    attributes.font = AppFont::hyQiHei(22);
    return attributes;
}

class MemoryStore : public OnlineContentStore {
public:
    QList<Article> articles;
    QHash<qint64, ArticleContent> contents;

    std::optional<Article> articleWithId(qint64 id) override
    {
        for (const Article &article : articles)
            if (article._id == id)
                return article;
        return std::nullopt;
    }
    std::optional<ArticleContent> articleContentWithId(qint64 id) override
    {
        // Looked up by article id, the key the constructor inserts under; an unknown id gives
        // nullopt.
        const auto it = contents.constFind(id);
        return it == contents.cend() ? std::nullopt : std::optional<ArticleContent>(*it);
    }
    // The book id is ignored because the store holds a single book.
    QList<Article> articlesWithBook(qint64) override { return articles; }
    void fetchArticleContent(const Article &) override {}
    void loadBothSidesArticleContentsOf(const Article &, const QList<Article> &) override {}
    QString tcContent(ArticleContent &) override { return {}; }
};

// `chapters` chapters of `chapterLength` characters, ids from 1000 on.
struct PaginationBook {
    MemoryStore store;
    QtTextLayoutEngine engine;
    Book book;

    PaginationBook(int chapters, int chapterLength)
    {
        book._id = 1;
        book.novelName = QStringLiteral("测试之书");
        // The first chapter gets id 1000 and sno 1, the third id 1002 and sno 3.
        for (int i = 0; i < chapters; ++i) {
            Article article;
            article._id = 1000 + i;
            article.bookId = 1;
            article.sno = float(i + 1);
            article.title = QStringLiteral("第%1章 风起").arg(i + 1);
            store.articles.append(article);
            ArticleContent content;
            content._id = article._id;
            content.bookId = 1;
            // The chapter's index is the seed, so chapters differ from one another yet come out
            // the same on each run.
            content.content = chineseText(chapterLength, unsigned(i));
            store.contents.insert(article._id, content);
        }
    }

    OnlineContentProvider::Environment environment()
    {
        OnlineContentProvider::Environment env;
        // The environment points into this object, which must stay alive and in place for as long
        // as the environment is used.
        env.store = &store;
        env.engine = &engine;
        env.bodyAttributes = bodyAttributes;
        env.titleAttributes = titleAttributes;
        // With isTC false and both text functions returning their input, the text passes through
        // these hooks unchanged.
        env.isTC = [] { return false; };
        env.localString = [](const QString &text) { return text; };
        env.convertToTraditional = [](const QString &text) { return text; };
        return env;
    }
};

} // namespace paginationbook
