/*
 * Builds the pages of a book stored chapter by chapter. A chapter becomes one display string of
 * title, line feed and body, with its picture tags replaced or removed, and a page is a range of
 * that string. Forward pages are laid out from a position, backward ones from the end they must
 * meet, and at a chapter's edge the article list gives the neighbour. A chapter without stored
 * text gives a loading page and, for an id above 0, a request for the text. The last display
 * string is kept in m_lastChapter and reused while title, body and attributes stay the same.
 */
#include "reader/engine/pages/OnlineContentProvider.h"

#include "account/settings/SettingService.h"
#include "platform/Log.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/TraditionalChineseContent.h"
#include "reader/engine/pages/PageLayout.h"
#include "reader/engine/pages/PictureText.h"
#include "reader/engine/pages/TextLayoutEngine.h"
#include "shell/LocaleService.h"

namespace {

// Passes each call on to the shared services and holds no state, so one instance can serve all
// providers. The provider itself sees only the interface and works with any other store put in its
// environment.
class ContentsServiceStore : public OnlineContentStore {
public:
    std::optional<Article> articleWithId(qint64 articleId) override
    {
        return ContentsService::sharedInstance().articleWithId(articleId);
    }
    std::optional<ArticleContent> articleContentWithId(qint64 articleId) override
    {
        return ContentsService::sharedInstance().articleContentWithId(articleId);
    }
    QList<Article> articlesWithBook(qint64 bookId) override
    {
        return ContentsService::sharedInstance().articlesWithBook(bookId);
    }
    void fetchArticleContent(const Article &article) override
    {
        ContentsService::sharedInstance().fetchArticleContent(article);
    }
    void loadBothSidesArticleContentsOf(const Article &article, const QList<Article> &articles) override
    {
        ContentsService::sharedInstance().loadBothSidesArticleContentsOf(article, articles);
    }
    QString tcContent(ArticleContent &content) override { return TraditionalChineseContent::tcContent(content); }
};

// White space alone counts as blank, so bodyText() does not take such a text for a stored
// traditional copy.
bool isBlankText(const QString &text)
{
    return text.trimmed().isEmpty();
}

QString percentText(const char *format, double from, double to)
{
    return QString::asprintf(format, from, to);
}

bool sameText(const QString &a, const QString &b)
{
    // The store hands out the same shared string for the same chapter: no need to
    // compare a megabyte character by character then.
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

bool sameAttributes(const platform::TextAttributes &a, const platform::TextAttributes &b)
{
    // Decides whether a kept chapter string may be reused. An attribute left out of this
    // comparison could change without the chapter being built again, and pages would keep the old
    // look.
    return a.font == b.font && a.foregroundColor == b.foregroundColor && a.lineSpacing == b.lineSpacing
           && a.alignment == b.alignment && a.paragraphSpacing == b.paragraphSpacing && a.attachment == b.attachment;
}

} // namespace

OnlineContentProvider::Environment OnlineContentProvider::defaultEnvironment()
{
    // Copies of the environment carry only pointers to these two, so both live until the program
    // ends.
    static ContentsServiceStore store;
    static const QtTextLayoutEngine engine;
    Environment env;
    env.store = &store;
    env.engine = &engine;
    env.bodyAttributes = [] { return ReaderStyleService::sharedInstance().attrsDictionary(); };
    env.titleAttributes = [] { return ReaderStyleService::sharedInstance().titleAttrsDictionary(); };
    env.isTC = [] { return LocaleService::sharedInstance().isTC(); };
    env.localString = [](const QString &text) { return LocaleService::sharedInstance().localString(text); };
    env.convertToTraditional = [](const QString &text) { return LocaleService::sharedInstance().localStringInPieces(text); };
    // Asked at every parse, so switching pictures on or off shows in the next page built.
    env.showPictures = [] {
        return SettingService::sharedInstance().integerForKey(QStringLiteral("show.in.pager.images")) == 1;
    };
    env.pictures = ImageTextAttachment::defaultEnvironment();
    return env;
}

OnlineContentProvider::OnlineContentProvider(const Book &book, Environment environment)
    : ContentProvider(book), m_env(std::move(environment))
{
}

void OnlineContentProvider::reloadChapterOnline()
{
    // Reached through the base's notification after a successful directory load. It replaces a
    // filled list too, so steps between chapters follow the new order.
    m_articleList = m_env.store->articlesWithBook(book()._id);
}

void OnlineContentProvider::loadArticleList()
{
    // An empty list is asked for again at each step; a filled one stays until
    // reloadChapterOnline() replaces it.
    if (m_articleList.isEmpty())
        m_articleList = m_env.store->articlesWithBook(book()._id);
}

platform::AttributedString OnlineContentProvider::loadingContent(const Article &article) const
{
    const QString title = m_env.localString(article.title);
    // A chapter with needFireMoney of 1 or more shows its title alone, without the message that
    // its text is being read.
    const QString body = article.needFireMoney < 1 ? m_env.localString(QStringLiteral("正在读取正文数据，请稍候..."))
                                                   : QString();
    platform::AttributedString text(title + QLatin1Char('\n') + body);
    text.addAttributes(0, int(title.size()), m_env.titleAttributes());
    // The body starts one past the title because of the line feed: with a title of 5 characters
    // the feed is at 5 and the body begins at 6.
    text.addAttributes(int(title.size()) + 1, int(body.size()), m_env.bodyAttributes());
    return text;
}

// Answers the body to show: the stored text as it is, the stored traditional copy, or the stored
// text with only a stretch around the page converted. The position and direction matter in the
// last case alone.
QString OnlineContentProvider::bodyText(ArticleContent &content, qint64 position, Direction direction) const
{
    if (!m_env.isTC())
        return content.content;
    const QString traditional = m_env.store->tcContent(content);
    if (!isBlankText(traditional))
        return traditional;
    if (content.content.isEmpty())
        return traditional;
    // Until the stored copy exists only a window around the page is converted. The
    // window is taken at the chapter-string position in the body, as pages are found
    // near it either way.
    QString body = content.content;
    const qint64 bodyLength = body.size();
    qint64 from = 0;
    qint64 to = 0;
    if (direction == Forward) {
        // Forward takes the text after the position and backward the text before it. At position
        // 5000 with a window of W characters that is 5000 to 5000 + W, or 5000 - W to 5000, cut at
        // the ends of the body.
        from = qMax<qint64>(position, 0);
        to = qMin(from + traditionalWindowLength, bodyLength);
    } else {
        // A position past the end becomes the body's length, so a backward window then covers the
        // chapter's tail.
        to = qMin(qMax<qint64>(position, 0), bodyLength);
        from = qMax<qint64>(to - traditionalWindowLength, 0);
    }
    // Nothing is left to convert, as when a forward position lies at or past the end of the body.
    if (from >= to)
        return body;
    // The window never ends between the halves of a surrogate pair.
    if (to < bodyLength && body.at(to - 1).isHighSurrogate())
        ++to;
    // The start likewise moves back by one rather than split a surrogate pair.
    if (from > 0 && body.at(from).isLowSurrogate())
        --from;
    const QString converted = m_env.convertToTraditional(body.mid(from, to - from));
    // Text outside the window stays unconverted. A body made for another window therefore usually
    // differs, and chapterString() then builds the chapter again.
    body.replace(from, to - from, converted);
    return body;
}

// Answers the display string of the whole chapter, not of a page. Position and direction only
// choose which stretch bodyText() converts; the size only goes to the picture replacement.
platform::AttributedString OnlineContentProvider::parseContent(ArticleContent &content, const Article &article,
                                                               qint64 position, Direction direction, QSizeF size) const
{
    const QString title = m_env.localString(article.title);
    const QString body = bodyText(content, position, direction);
    // Has to run before the code below: it makes sure that m_lastChapter is set and belongs to
    // this very chapter.
    const platform::AttributedString chapter = chapterString(title, body);
    // Pictures are made anew for every page, as each decides on picture or placeholder
    // when it is made; the text without its tags is the same for every page.
    if (m_env.showPictures && m_env.showPictures())
        return PictureText::replaceMarkup(chapter, article.bookId, size, m_env.pictures);
    // Removed once per kept chapter and then shared by its pages. chapterString() empties this
    // field whenever it builds a new chapter, so it cannot belong to an older text.
    if (!m_lastChapter->withoutMarkup)
        m_lastChapter->withoutMarkup = PictureText::removeMarkup(chapter);
    return *m_lastChapter->withoutMarkup;
}

// Answers the kept string when title, body and both attribute sets match, and otherwise builds and
// keeps a new one. Only one chapter is held, so going back and forth across a chapter's edge
// builds each side again.
platform::AttributedString OnlineContentProvider::chapterString(const QString &title, const QString &body) const
{
    const platform::TextAttributes titleAttributes = m_env.titleAttributes();
    const platform::TextAttributes bodyAttributes = m_env.bodyAttributes();
    if (m_lastChapter && sameText(m_lastChapter->body, body) && m_lastChapter->title == title
        && sameAttributes(m_lastChapter->titleAttributes, titleAttributes)
        && sameAttributes(m_lastChapter->bodyAttributes, bodyAttributes))
        return m_lastChapter->chapter;
    platform::AttributedString chapter(title + QLatin1Char('\n') + body);
    chapter.addAttributes(0, int(title.size()), titleAttributes);
    chapter.addAttributes(int(title.size()) + 1, int(body.size()), bodyAttributes);
    m_lastChapter = BuiltChapter{title, body, titleAttributes, bodyAttributes, chapter, std::nullopt};
    return chapter;
}

qint64 OnlineContentProvider::prevPagerOf(const platform::AttributedString &chapter, qint64 position, QSizeF size) const
{
    // The position is limited before it is narrowed to int, so one far past the end becomes the
    // chapter's length instead of overflowing.
    return PageLayout::pageStartEndingAt(*m_env.engine, chapter, int(qMin<qint64>(position, chapter.length())), size);
}

// Fills the fields that text and loading pages share; content, range and type are left to the
// caller. Without an article the ids are not set either, so callers put in the id they were asked
// for.
std::unique_ptr<SinglePagerVieModel> OnlineContentProvider::pageOf(const std::optional<Article> &article, QSizeF size) const
{
    auto page = std::make_unique<SinglePagerVieModel>();
    page->layoutSize = size;
    const QString bookName = book().name4Local();
    if (article) {
        page->novelId = article->bookId;
        page->articleId = article->_id;
        const QString title = m_env.localString(article->title);
        // A chapter titled A of book B gives "A[B]", with the VIP mark in front if it has one. An
        // empty title gives "[B]" without the mark.
        page->title = title.isEmpty() ? QStringLiteral("[%1]").arg(bookName)
                                      : (article->isVip != 0 ? QStringLiteral("【VIP】") : QString()) + title
                                            + QStringLiteral("[%1]").arg(bookName);
        page->isVip = article->isVip == 1;
        page->needFireMoney = article->needFireMoney;
    } else {
        page->title = QStringLiteral("[%1]").arg(bookName);
    }
    return page;
}

// Used when the store has no entry for an id: id and book are enough to make a loading page and
// request the text.
Article OnlineContentProvider::entryless(qint64 articleId) const
{
    Article article;
    article._id = articleId;
    article.bookId = book()._id;
    return article;
}

void OnlineContentProvider::makeLoadingPage(SinglePagerVieModel &page, const Article &article) const
{
    page.content = loadingContent(article);
    page.isLoading = true;
    page.percent = QStringLiteral("0% - 100%");
    page.contentType = SinglePagerVieModel::LoadingPage;
    // Nothing of the chapter is shown yet. The steps to either side test the page type before the
    // range, so they go from here straight to the neighbouring chapter.
    page.range = {};
    // An id of 0 or below names no chapter the service could send.
    if (article._id > 0)
        m_env.store->fetchArticleContent(article);
}

std::unique_ptr<SinglePagerVieModel> OnlineContentProvider::currentSinglePagerVieModelOf(qint64 articleId, qint64 position,
                                                                                         QSizeF size)
{
    const std::optional<Article> article = m_env.store->articleWithId(articleId);
    // Looked up apart from the article, as a text may be stored for an id that has no article; it
    // is then shown without a chapter title.
    std::optional<ArticleContent> content = m_env.store->articleContentWithId(articleId);
    std::unique_ptr<SinglePagerVieModel> page = pageOf(article, size);
    if (!article)
        page->articleId = articleId;
    if (!content) {
        makeLoadingPage(*page, article.value_or(entryless(articleId)));
        return page;
    }
    if (article)
        m_env.store->loadBothSidesArticleContentsOf(*article, m_articleList);
    const platform::AttributedString chapter = parseContent(*content, article.value_or(Article()), position, Forward, size);
    const qint64 length = chapter.length();
    Log::info(QStringLiteral("%1 characters from the position to the chapter's end").arg(length - position));
    const qint64 start = qMax<qint64>(position, 0);
    // Only a window of at most PageLayout::maximumPageLength characters is laid out, not the rest
    // of the chapter. A position past the end leaves it empty.
    platform::AttributedString window;
    if (length >= start)
        window = PageLayout::mid(chapter, int(start), int(qMin<qint64>(length - start, PageLayout::maximumPageLength)));
    const int fitting = PageLayout::fittingLength(*m_env.engine, window, size);
    page->range = {quint64(position), quint64(fitting)};
    page->content = PageLayout::mid(window, 0, fitting);
    page->length = quint64(length);
    // In a chapter of 2000 characters, a page at 500 holding 400 shows 25.00 and 45.00.
    if (length != 0)
        page->percent = percentText("%1.2f %% - %1.2f %%", double(position) * 100 / double(length),
                                    double(position + fitting) * 100 / double(length));
    page->contentType = SinglePagerVieModel::TextPage;
    return page;
}

std::unique_ptr<SinglePagerVieModel> OnlineContentProvider::nextSinglePagerVieModelOf(const SinglePagerVieModel &page)
{
    // Stays in the chapter while text is left: a page from 500 to 900 of 2000 is followed by one
    // starting at 900. A loading page skips this, since its range says nothing about the text.
    if (page.contentType != SinglePagerVieModel::LoadingPage && page.range.end() < page.length)
        return currentSinglePagerVieModelOf(page.articleId, qint64(page.range.end()), page.layoutSize);
    loadArticleList();
    for (qsizetype i = 0; i < m_articleList.size(); ++i) {
        if (m_articleList.at(i)._id != page.articleId)
            continue;
        if (i + 1 < m_articleList.size())
            return currentSinglePagerVieModelOf(m_articleList.at(i + 1)._id, 0, page.layoutSize);
        // The last chapter has no next page, and a chapter missing from the list ends in null as
        // well.
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<SinglePagerVieModel> OnlineContentProvider::preventSinglePagerVieModelOf(const SinglePagerVieModel &page)
{
    std::optional<Article> article;
    qint64 endPosition = 0;
    bool sameChapter = false;
    // Inside a chapter the previous page ends where this one starts. A chapter's first page or a
    // loading page goes to the end of the chapter before it instead.
    if (page.contentType != SinglePagerVieModel::LoadingPage && page.range.location != 0) {
        article = m_env.store->articleWithId(page.articleId);
        endPosition = qint64(page.range.location);
        sameChapter = true;
    } else {
        loadArticleList();
        qsizetype index = -1;
        for (qsizetype i = 0; i < m_articleList.size(); ++i)
            if (m_articleList.at(i)._id == page.articleId) {
                index = i;
                break;
            }
        // Covers both a chapter not in the list, at -1, and the first chapter, at 0.
        if (index < 1)
            return nullptr;
        article = m_articleList.at(index - 1);
        // The length of that chapter is known only once its string is built. Until then this mark
        // stands for its end, and bodyText() limits it to the body.
        endPosition = positionPastEnd;
    }
    std::unique_ptr<SinglePagerVieModel> previous = pageOf(article, page.layoutSize);
    const qint64 articleId = article ? article->_id : page.articleId;
    if (!article)
        previous->articleId = articleId;
    std::optional<ArticleContent> content = m_env.store->articleContentWithId(articleId);
    if (!content) {
        makeLoadingPage(*previous, article.value_or(entryless(articleId)));
        return previous;
    }
    const platform::AttributedString chapter = parseContent(*content, article.value_or(Article()), endPosition, Backward,
                                                            page.layoutSize);
    const qint64 length = chapter.length();
    // The chapter's string may be shorter now than when the page was made, for instance after
    // pictures were switched, so the old start is limited to its length.
    const qint64 end = sameChapter ? qMin(endPosition, length) : length;
    const qint64 start = prevPagerOf(chapter, end, page.layoutSize);
    // The chapter's first page is laid out forward from 0, so that it fills the screen even when
    // little text stood before the old page. It may then overlap that page.
    if (start == 0)
        return currentSinglePagerVieModelOf(articleId, 0, page.layoutSize);
    // Ends exactly at the page it precedes, so no text is lost between them. With a start of 1200
    // and an end of 1900 in 2000 characters the range is 1200 with length 700, shown as 60.00 and
    // 95.00.
    previous->range = {quint64(start), quint64(end - start)};
    previous->content = PageLayout::mid(chapter, int(start), int(end - start));
    previous->length = quint64(length);
    if (length != 0)
        previous->percent = percentText("%1.2f%% - %1.2f%%", double(start) * 100 / double(length),
                                        double(end) * 100 / double(length));
    previous->contentType = SinglePagerVieModel::TextPage;
    return previous;
}
