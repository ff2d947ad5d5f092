/*
 * Answers page requests with whole chapters, so a step to the next page is a step to the next
 * chapter. An inner online source lends its store, the shared page fields and the parsed or
 * loading text. Both directions go through neighbourOf(), which looks up the neighbour's id and
 * has currentSinglePagerVieModelOf() build the page.
 */
#include "reader/engine/pages/FlowContentProvider.h"

#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"

FlowContentProvider::FlowContentProvider(const Book &book, OnlineContentProvider::Environment environment)
    : ContentProvider(book), m_online(book, std::move(environment))
{
}

std::unique_ptr<SinglePagerVieModel> FlowContentProvider::currentSinglePagerVieModelOf(qint64 articleId, qint64, QSizeF size)
{
    OnlineContentStore &store = m_online.store();
    const std::optional<Article> article = store.articleWithId(articleId);
    std::unique_ptr<SinglePagerVieModel> page = m_online.pageOf(article, size);
    // pageOf() takes the ids from the article alone, so without one the id asked for is set here.
    if (!article)
        page->articleId = articleId;
    std::optional<ArticleContent> content = store.articleContentWithId(articleId);
    if (content) {
        if (article)
            store.loadBothSidesArticleContentsOf(*article, store.articlesWithBook(article->bookId));
        page->content = m_online.parseContent(*content, article.value_or(Article()), 0, OnlineContentProvider::Forward, size);
        page->length = quint64(page->content.length());
        // The range counts the display string, title and line feed included: a title of 4 and a
        // plain body of 100 give 0 to 105.
        page->range = {0, page->length};
        page->percent = QStringLiteral("0% - 100%");
        page->contentType = SinglePagerVieModel::TextPage;
        return page;
    }
    page->content = m_online.loadingContent(article.value_or(Article()));
    page->percent = QStringLiteral("0% - 100%");
    page->contentType = SinglePagerVieModel::LoadingPage;
    // The shown page is looked at until its text is stored.
    page->isLoading = true;
    // An id the store has no article for gets its loading page without a request.
    if (article)
        store.fetchArticleContent(*article);
    return page;
}

std::unique_ptr<SinglePagerVieModel> FlowContentProvider::neighbourOf(const SinglePagerVieModel &page, int step)
{
    const QList<Article> articles = m_online.store().articlesWithBook(page.novelId);
    for (qsizetype i = 0; i < articles.size(); ++i) {
        if (articles.at(i)._id != page.articleId)
            continue;
        const qsizetype neighbour = i + step;
        // With three chapters, a step of 1 from index 2 gives 3 and a step of -1 from index 0
        // gives -1; both answer null.
        if (neighbour < 0 || neighbour >= articles.size())
            return nullptr;
        return currentSinglePagerVieModelOf(articles.at(neighbour)._id, 0, page.layoutSize);
    }
    return nullptr;
}

std::unique_ptr<SinglePagerVieModel> FlowContentProvider::nextSinglePagerVieModelOf(const SinglePagerVieModel &page)
{
    return neighbourOf(page, 1);
}

std::unique_ptr<SinglePagerVieModel> FlowContentProvider::preventSinglePagerVieModelOf(const SinglePagerVieModel &page)
{
    return neighbourOf(page, -1);
}
