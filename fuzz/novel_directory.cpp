// A novel's directory answer as the reader takes it: the body parsed as JSON and read
// into the directory's records (`NovelDirsGetClient::directoryOf`), every volume and
// chapter of them walked.

#include "FuzzSupport.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const std::optional<QVariant> body = fuzzsupport::json(data, size);
    if (!body)
        return 0;
    HttpClientResponse response;
    response.responseType = HttpClientResponse::Network;
    response.responseObject = *body;
    const NovelDirsGetClient::Directory directory = NovelDirsGetClient::directoryOf(response);
    qint64 chapters = 0;
    for (const NovelDirsGetClient::Volume &volume : directory.volumes) {
        for (const NovelDirsGetClient::Chapter &chapter : volume.chapters)
            chapters += chapter.chapId != 0 ? 1 : 0;
    }
    return chapters < 0 ? 1 : 0;
}
