/*
 * Cuts pages out of one decoded book text kept in localBookContent. The constructor starts the
 * decode on a background queue, and the result comes back on the main thread, where it sets the
 * state and runs the loaded handler. Until then a request for a position gets a loading page and a
 * step to either side gets null. Pages going forward are measured from their start, pages going
 * back from the end they must meet, each on a bounded window, so the layout cost does not grow
 * with the book.
 */
#include "reader/engine/pages/LocalContentProvider.h"

#include "foundation/values/NSDataReallyMapped.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/data/LocalBookText.h"
#include "reader/engine/pages/PageLayout.h"
#include "reader/engine/pages/TextLayoutEngine.h"
#include "shell/LocaleService.h"

#include <QPointer>

const QString LocalContentProvider::kLoadingMessage = QStringLiteral("正在读取正文数据，请稍候...");
const QString LocalContentProvider::kUnreadableMessage = QStringLiteral("无法读取这本书的文字");

LocalContentProvider::Environment LocalContentProvider::defaultEnvironment()
{
    // The environment holds a bare pointer to the engine, so the engine has to outlive every
    // provider using it.
    static const QtTextLayoutEngine engine;
    Environment env;
    env.engine = &engine;
    env.bodyAttributes = [] { return ReaderStyleService::sharedInstance().attrsDictionary(); };
    env.isTC = [] { return LocaleService::sharedInstance().isTC(); };
    env.convertToTraditional = [](const QString &text) { return LocaleService::sharedInstance().localStringInPieces(text); };
    env.tipsContent = [](const QString &text) { return ContentProvider::tipsContent(text); };
    env.decode = [](QByteArrayView bytes) { return LocalBookText::decode(bytes); };
    return env;
}

LocalContentProvider::LocalContentProvider(const Book &book, Environment environment)
    : ContentProvider(book), m_env(std::move(environment))
{
    loadBookContent();
}

LocalContentProvider::~LocalContentProvider() = default;

void LocalContentProvider::loadBookContent()
{
    // The state is settled at once and no handler runs; on the call from the constructor none can
    // have been set yet.
    if (!book().isLocal()) {
        m_state = State::Unreadable;
        return;
    }
    // A repeated call starts no second decode while a mapped file is in hand, and does not redo a
    // finished one.
    if (m_state != State::Decoding || m_mapped)
        return;
    // Detecting and decoding a whole book takes long enough to stall the screen. A file
    // that cannot be mapped answers on a later turn too, like a decoded one.
    const QString path = book().path;
    // The background part works on copies of the path, the mapping and the decoder and leaves this
    // alone. Members are touched only back on the main thread, after the guard has been checked.
    const QPointer<const QObject> guard(m_lifetime.guard());
    m_mapped = NSDataReallyMapped::dataWithContentsOfReallyMappedFile(path);
    // A second owner keeps the mapping alive for the decoder even if the provider is destroyed
    // meanwhile.
    std::shared_ptr<const MappedData> mapped = m_mapped;
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::High, [this, guard, mapped, path, decode = m_env.decode] {
        // Stays empty both when the mapping failed and when the decoding did, so both end as
        // Unreadable.
        std::optional<QString> text;
        if (mapped)
            text = decode(QByteArrayView(mapped->data(), mapped->size()));
        if (!text)
            Log::info(QStringLiteral("local book %1 cannot be read").arg(path));
        platform::Dispatch::mainAsync([this, guard, text] {
            // The reader may have closed meanwhile.
            if (!guard)
                return;
            if (text) {
                localBookContent = *text;
                // A text exists only if the mapping succeeded, so m_mapped is not null here.
                localBookData = m_mapped->bytes();
                m_state = State::Decoded;
            } else {
                m_state = State::Unreadable;
            }
            // Runs after text and state are set, so the handler can ask for a real page straight
            // away.
            if (m_loaded)
                m_loaded();
        });
    });
}

QString LocalContentProvider::toTC(const QString &text) const
{
    return m_env.isTC() ? m_env.convertToTraditional(text) : text;
}

platform::AttributedString LocalContentProvider::parseContent(const QString &text) const
{
    return platform::AttributedString(text, m_env.bodyAttributes());
}

qint64 LocalContentProvider::prevPagerOf(const platform::AttributedString &window, qint64 position, QSizeF size) const
{
    return PageLayout::pageStartEndingAt(*m_env.engine, window, int(qMin<qint64>(position, window.length())), size,
                                         maximumPageLength);
}

std::unique_ptr<SinglePagerVieModel> LocalContentProvider::newPage(QSizeF size) const
{
    auto page = std::make_unique<SinglePagerVieModel>();
    page->layoutSize = size;
    page->novelId = book()._id;
    page->articleId = 0;
    page->title = QStringLiteral("[%1]").arg(book().name4Local());
    // The length of the whole book, not of the window laid out, since positions and percentages
    // refer to the book.
    page->length = quint64(localBookContent.size());
    page->contentType = SinglePagerVieModel::TextPage;
    return page;
}

std::unique_ptr<SinglePagerVieModel> LocalContentProvider::pageWithoutText(qint64 position, QSizeF size) const
{
    // Null tells the caller to go on and lay out real text.
    if (m_state == State::Decoded)
        return nullptr;
    std::unique_ptr<SinglePagerVieModel> page = newPage(size);
    page->contentType = SinglePagerVieModel::LoadingPage;
    page->length = 0;
    if (m_state == State::Decoding) {
        // Keeps the position asked for, so the page built once the text is there
        // starts where this one stands.
        page->content = m_env.tipsContent(kLoadingMessage);
        page->isLoading = true;
        page->range = {quint64(qMax<qint64>(position, 0)), 0};
        page->percent = QStringLiteral("0% - 100%");
    } else {
        // This page is not marked as loading, as no later text will replace it.
        page->content = m_env.tipsContent(kUnreadableMessage);
        page->percent = QStringLiteral("0%-100%");
    }
    return page;
}

void LocalContentProvider::setPercent(SinglePagerVieModel &page, const char *format) const
{
    const double length = double(localBookContent.size());
    // An empty book leaves the percentage untouched instead of dividing by zero. In a book of
    // 60000 characters, a page from 3000 to 4500 shows 5.00 and 7.50.
    if (length == 0)
        return;
    page.percent = QString::asprintf(format, double(page.range.location) * 100 / length,
                                     double(page.range.end()) * 100 / length);
}

std::unique_ptr<SinglePagerVieModel> LocalContentProvider::currentSinglePagerVieModelOf(qint64, qint64 position, QSizeF size)
{
    if (auto page = pageWithoutText(position, size))
        return page;
    std::unique_ptr<SinglePagerVieModel> page = newPage(size);
    const qint64 length = localBookContent.size();
    // A negative position counts as the start of the book; one past the end leaves the window
    // empty.
    const qint64 start = qMax<qint64>(position, 0);
    QString window;
    if (length >= start)
        window = localBookContent.mid(start, qMin<qint64>(length - start, maximumPageLength));
    // A window never ends between the halves of a surrogate pair.
    if (window.size() == maximumPageLength && window.back().isHighSurrogate() && start + window.size() < length)
        window.chop(1);
    // The fitting length is counted in the converted text but used as a distance in the book's
    // text, so positions rely on a conversion that keeps the number of characters.
    const platform::AttributedString text = parseContent(toTC(window));
    const int fitting = PageLayout::fittingLength(*m_env.engine, text, size);
    page->range = {quint64(start), quint64(fitting)};
    page->content = PageLayout::mid(text, 0, fitting);
    setPercent(*page, "%1.2f %% - %1.2f %%");
    return page;
}

std::unique_ptr<SinglePagerVieModel> LocalContentProvider::nextSinglePagerVieModelOf(const SinglePagerVieModel &page)
{
    if (m_state != State::Decoded || page.contentType == SinglePagerVieModel::LoadingPage)
        return nullptr;
    // The check for an empty range matters: such a page ends where it starts, so its next page
    // would be the same page again.
    if (page.range.end() >= quint64(localBookContent.size()) || page.range.length == 0)
        return nullptr;
    return currentSinglePagerVieModelOf(0, qint64(page.range.end()), page.layoutSize);
}

std::unique_ptr<SinglePagerVieModel> LocalContentProvider::preventSinglePagerVieModelOf(const SinglePagerVieModel &page)
{
    if (m_state != State::Decoded || page.contentType == SinglePagerVieModel::LoadingPage || page.range.location == 0)
        return nullptr;
    const qint64 end = qMin<qint64>(qint64(page.range.location), localBookContent.size());
    // For a page starting at 4000 the window is 2500 to 4000. If prevPagerOf() answers 300, the
    // previous page runs from 2800 to 4000.
    qint64 begin = qMax<qint64>(end - maximumPageLength, 0);
    // Moves back by one so that the window does not open with half a surrogate pair; it is then
    // 1501 long.
    if (begin > 0 && localBookContent.at(begin).isLowSurrogate())
        --begin;
    const platform::AttributedString window = parseContent(toTC(localBookContent.mid(begin, end - begin)));
    const qint64 start = begin + prevPagerOf(window, window.length(), page.layoutSize);
    // Little text may be left before the page once the start of the book is reached. The first
    // page is therefore laid out forward from 0 to fill the screen, and may run past the old
    // page's start.
    if (start == 0)
        return currentSinglePagerVieModelOf(0, 0, page.layoutSize);
    std::unique_ptr<SinglePagerVieModel> previous = newPage(page.layoutSize);
    previous->range = {quint64(start), quint64(end - start)};
    previous->content = PageLayout::mid(window, int(start - begin), int(end - start));
    setPercent(*previous, "%1.2f%% - %1.2f%%");
    return previous;
}
