#pragma once
// The top bar's model: whether the book is a local text book, and the number of short
// comments the book has on the service. The badge shows the last count known on this
// device at once; the service is asked with one HEAD request per book until the
// application next enters the background (the foreground cache remembers that it was
// asked), although every showing of the menu makes a new model. Main thread.

#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Property.h"
#include "reader/engine/data/Book.h"

#include <memory>

class NovelShortCmtCoutHeadClient;

class TopActionMenuViewModel : public HttpClientDelegate {
public:
    // The key-value table of the last known counts.
    static const QString kCountTable;
    // "book_cmt_count_<id>": the row in that table and the key in the foreground cache.
    static QString countKey(qint64 bookId);

    explicit TopActionMenuViewModel(const Book &book);
    ~TopActionMenuViewModel() override;
    TopActionMenuViewModel(const TopActionMenuViewModel &) = delete;
    TopActionMenuViewModel &operator=(const TopActionMenuViewModel &) = delete;

    const Book &model() const { return m_model; }
    bool isLocalNovel() const { return m_localNovel; }
    const platform::reactive::Property<qint64> &commentCount() const { return m_commentCount; }

    void loadCmtCount();
    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    Book m_model;
    bool m_localNovel = false;
    platform::reactive::Property<qint64> m_commentCount{0};
    std::unique_ptr<NovelShortCmtCoutHeadClient> m_client;
};
