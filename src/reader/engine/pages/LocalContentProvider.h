#pragma once
// The page source of a local text book: the whole file decoded once, off the main
// thread, and paginated as one continuous text without titles or pictures. Positions
// count UTF-16 units of the decoded text. Until the text is there a page is a loading
// page (which the page-turn modes poll); a file that cannot be read or decoded gives a
// message page saying so. Main thread.

#include "platform/Lifetime.h"
#include "reader/engine/pages/ContentProvider.h"

#include <QByteArrayView>

#include <functional>
#include <memory>
#include <optional>

class MappedData;
class TextLayoutEngine;

class LocalContentProvider : public ContentProvider {
public:
    struct Environment {
        const TextLayoutEngine *engine = nullptr;
        std::function<platform::TextAttributes()> bodyAttributes;
        std::function<bool()> isTC;
        // A long text in traditional Chinese, converted in pieces.
        std::function<QString(const QString &)> convertToTraditional;
        // A message page's text (in the interface language, with the body attributes).
        std::function<platform::AttributedString(const QString &)> tipsContent;
        // Detects the character set and decodes; runs off the main thread.
        std::function<std::optional<QString>(QByteArrayView)> decode;
    };
    static Environment defaultEnvironment();

    // The most characters a local page may hold.
    static constexpr int maximumPageLength = 1500;
    static const QString kLoadingMessage;
    static const QString kUnreadableMessage;

    enum class State { Decoding, Decoded, Unreadable };

    // Starts decoding the book's file.
    explicit LocalContentProvider(const Book &book, Environment environment = defaultEnvironment());
    ~LocalContentProvider() override;

    State state() const { return m_state; }
    // Runs on the main thread once the file is decoded or found unreadable.
    void setLoadedHandler(std::function<void()> handler) { m_loaded = std::move(handler); }

    void loadBookContent();
    QString toTC(const QString &text) const;
    platform::AttributedString parseContent(const QString &text) const;
    // The start of the page that ends at `position` of `window` (at most 1500 long).
    qint64 prevPagerOf(const platform::AttributedString &window, qint64 position, QSizeF size) const;

    std::unique_ptr<SinglePagerVieModel> currentSinglePagerVieModelOf(qint64 articleId, qint64 position, QSizeF size) override;
    std::unique_ptr<SinglePagerVieModel> nextSinglePagerVieModelOf(const SinglePagerVieModel &page) override;
    std::unique_ptr<SinglePagerVieModel> preventSinglePagerVieModelOf(const SinglePagerVieModel &page) override;

private:
    std::unique_ptr<SinglePagerVieModel> newPage(QSizeF size) const;
    // A loading or message page while the text is not there; null once it is.
    std::unique_ptr<SinglePagerVieModel> pageWithoutText(qint64 position, QSizeF size) const;
    void setPercent(SinglePagerVieModel &page, const char *format) const;

    Environment m_env;
    State m_state = State::Decoding;
    std::shared_ptr<const MappedData> m_mapped;
    std::function<void()> m_loaded;
    platform::Lifetime m_lifetime;
};
