#pragma once
// The request clients of the store front's recommended lists: one novels client per
// filter and the client of the banners with the special block's title, all answering
// one delegate. Made, and loads started, on the main thread.

#include <QString>

#include <map>
#include <memory>
#include <optional>

class BaseHttpClient;
class HttpClientDelegate;
class NovelsGetClient;
class SpecialPushTitleGetClient;
class HttpClientResponse;

class StoreFrontPushClients {
public:
    // The fields a recommended list asks for each novel.
    static constexpr const char *kNovelFields = "novelId,novelName,novelCover,typeId,authorName";

    explicit StoreFrontPushClients(HttpClientDelegate *delegate);
    ~StoreFrontPushClients();

    // `size` novels of `filter`, with `expand` when not empty; `cacheSeconds`, when given,
    // replaces the client's own cache time.
    void loadNovels(const QString &filter, qint64 size, const QString &expand, bool force,
                    std::optional<double> cacheSeconds = std::nullopt);
    void loadTitle(bool force, std::optional<double> cacheSeconds = std::nullopt);

    bool isTitleClient(const BaseHttpClient *client) const;
    // Whether `client` is the novels client of the filter its answer names.
    bool isNovelsClientOf(const BaseHttpClient *client, const HttpClientResponse &response) const;
    // The filter a novels answer was asked with.
    static QString filterOf(const HttpClientResponse &response);

private:
    HttpClientDelegate *m_delegate;
    std::map<QString, std::unique_ptr<NovelsGetClient>> m_novels; // by filter
    std::unique_ptr<SpecialPushTitleGetClient> m_title;
};
