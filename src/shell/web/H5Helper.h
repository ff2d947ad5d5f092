#pragma once
// Fetches one novel for a web page that asks to read or browse a novel the device
// does not keep. The novel is put into the reading history, so the next lookup finds it
// on the device. Each request replaces the completion of the one before. Main thread.

#include "data/api/HttpClientProtocol.h"

#include <functional>
#include <memory>

class Novel;
class NovelGetClient;

class H5Helper : public HttpClientDelegate {
public:
    using Completion = std::function<void(const std::shared_ptr<Novel> &novel)>;

    H5Helper();
    ~H5Helper() override;

    // `whenSuccess` gets the novel, or nullptr when the request failed.
    void loadNovel(qint64 novelId, Completion whenSuccess);
    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    Completion m_callback;
    std::unique_ptr<NovelGetClient> m_novelGetClient;
};
