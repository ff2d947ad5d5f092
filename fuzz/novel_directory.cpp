// A novel's directory and chapter-text answers as the reader takes them: the body parsed
// as JSON and read into the directory's records (`NovelDirsGetClient::directoryOf`),
// every volume and chapter of them walked, and into a chapter's text, as a full text and
// as a refusal's preview (`ChapsGetClient::chapterTextOf`), and into an author
// (`AuthorsGetClient::authorOf`).

#include "NetworkAnswer.h"

#include "data/api/requests/NovelRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::optional<HttpClientResponse> answer = fuzzsupport::networkAnswer(data, size);
    if (!answer)
        return 0;
    HttpClientResponse &response = *answer;
    const NovelDirsGetClient::Directory directory = NovelDirsGetClient::directoryOf(response);
    qint64 chapters = 0;
    for (const NovelDirsGetClient::Volume &volume : directory.volumes) {
        for (const NovelDirsGetClient::Chapter &chapter : volume.chapters)
            chapters += chapter.chapId != 0 ? 1 : 0;
    }
    const AuthorsGetClient::Author author = AuthorsGetClient::authorOf(response);
    const ChapsGetClient::ChapterText text = ChapsGetClient::chapterTextOf(response);
    response.responseType = HttpClientResponse::Failure;
    const ChapsGetClient::ChapterText preview = ChapsGetClient::chapterTextOf(response);
    return chapters < 0 || author.avatar.size() < 0 || text.content.size() < 0 || preview.content.size() < 0 ? 1 : 0;
}
