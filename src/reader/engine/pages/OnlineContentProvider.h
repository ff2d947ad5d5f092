#pragma once
// The page source of an online novel, whose chapter entries and texts the content
// service keeps in the database. A chapter's display string is its title, a line feed
// and its body; positions are UTF-16 offsets into it, title included. A page holds the
// whole lines from its position that fit its size, never more than 2000 characters.

#include "reader/engine/pages/ContentProvider.h"
#include "reader/engine/pages/ImageTextAttachment.h"

#include <QList>

#include <functional>
#include <optional>

class Article;
class ArticleContent;
class TextLayoutEngine;

// What the source needs of the content service.
class OnlineContentStore {
public:
    virtual ~OnlineContentStore() = default;
    virtual std::optional<Article> articleWithId(qint64 articleId) = 0;
    virtual std::optional<ArticleContent> articleContentWithId(qint64 articleId) = 0;
    virtual QList<Article> articlesWithBook(qint64 bookId) = 0;
    virtual void fetchArticleContent(const Article &article) = 0;
    virtual void loadBothSidesArticleContentsOf(const Article &article, const QList<Article> &articles) = 0;
    // The stored traditional-Chinese copy of the text; null while there is none.
    virtual QString tcContent(ArticleContent &content) = 0;
};

class OnlineContentProvider : public ContentProvider {
public:
    // How the source builds and lays out its strings; production uses the content
    // service, Qt's text layout and the reader settings (defaultEnvironment()).
    struct Environment {
        OnlineContentStore *store = nullptr;
        const TextLayoutEngine *engine = nullptr;
        std::function<platform::TextAttributes()> bodyAttributes;
        std::function<platform::TextAttributes()> titleAttributes;
        std::function<bool()> isTC;
        // A short text (a title) in the interface language.
        std::function<QString(const QString &)> localString;
        // A long text in traditional Chinese, converted in pieces.
        std::function<QString(const QString &)> convertToTraditional;
        // "show.in.pager.images" is 1: picture tags become pictures (none when unset);
        // otherwise they are left out.
        std::function<bool()> showPictures;
        std::shared_ptr<const ImageTextAttachment::Environment> pictures;
    };
    static Environment defaultEnvironment();

    // A position past any chapter's end: the traditional-Chinese window of a previous
    // chapter is then its last characters.
    static constexpr qint64 positionPastEnd = std::numeric_limits<qint64>::max() / 10;
    // Characters converted around the position while a chapter has no stored copy.
    static constexpr int traditionalWindowLength = 1000;

    explicit OnlineContentProvider(const Book &book, Environment environment = defaultEnvironment());

    void reloadChapterOnline() override;
    std::unique_ptr<SinglePagerVieModel> currentSinglePagerVieModelOf(qint64 articleId, qint64 position, QSizeF size) override;
    std::unique_ptr<SinglePagerVieModel> nextSinglePagerVieModelOf(const SinglePagerVieModel &page) override;
    std::unique_ptr<SinglePagerVieModel> preventSinglePagerVieModelOf(const SinglePagerVieModel &page) override;

    void loadArticleList();

    platform::AttributedString loadingContent(const Article &article) const;
    enum Direction { Backward = 0, Forward = 1 };
    // `size`: the page size the string's pictures are made for.
    platform::AttributedString parseContent(ArticleContent &content, const Article &article, qint64 position,
                                            Direction direction, QSizeF size = {}) const;
    // The start of the page that ends at `position`.
    qint64 prevPagerOf(const platform::AttributedString &chapter, qint64 position, QSizeF size) const;

    // A page of the chapter with the fields every page of it shares (title, ids, price).
    std::unique_ptr<SinglePagerVieModel> pageOf(const std::optional<Article> &article, QSizeF size) const;
    OnlineContentStore &store() const { return *m_env.store; }

private:
    // A chapter without a stored entry: its id and the book's, so its text can be asked for.
    Article entryless(qint64 articleId) const;
    // Makes |page| a loading page of |article| and asks for the chapter's text.
    void makeLoadingPage(SinglePagerVieModel &page, const Article &article) const;
    QString bodyText(ArticleContent &content, qint64 position, Direction direction) const;
    // The chapter string of `title` and `body` with their attributes.
    platform::AttributedString chapterString(const QString &title, const QString &body) const;

    // The last chapter string built and what it was built from: paging through a long
    // chapter asks for the same string page after page, and building it anew each time
    // copied the whole chapter for every page.
    struct BuiltChapter {
        QString title;
        QString body;
        platform::TextAttributes titleAttributes;
        platform::TextAttributes bodyAttributes;
        platform::AttributedString chapter;
        // The chapter without its picture tags, once a page asked for it.
        std::optional<platform::AttributedString> withoutMarkup;
    };

    Environment m_env;
    QList<Article> m_articleList;
    mutable std::optional<BuiltChapter> m_lastChapter;
};
