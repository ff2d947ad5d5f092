// The answers of the account, message, comment, wallet and author requests as their
// callers take them: the body parsed as JSON and read through each request's typed
// accessor.

#include "NetworkAnswer.h"

#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "data/api/requests/CommentRequests.h"
#include "data/api/requests/MessageRequests.h"
#include "data/api/requests/UserRequests.h"
#include "data/api/requests/WalletRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::optional<HttpClientResponse> answer = fuzzsupport::networkAnswer(data, size);
    if (!answer)
        return 0;
    HttpClientResponse &response = *answer;
    // Counts what was found rather than adding values, which may be as large as a qint64 gets.
    int found = 0;
    found += MessageGetClient::messagesOf(response).isEmpty() ? 0 : 1;
    found += MessageGetClient::unreadCountOf(response) > 0 ? 1 : 0;
    found += SomeBodyMessageGetClient::messagesOf(response).isEmpty() ? 0 : 1;
    found += SentMessagesPostClient::recipientOf(response) > 0 ? 1 : 0;
    found += NovelShortCmtPostClient::cmtIdOf(response) != 0 ? 1 : 0;
    found += NovelLongCmtPostClient::cmtIdOf(response) != 0 ? 1 : 0;
    found += ProductsGetClient::productsOf(response).isEmpty() ? 0 : 1;
    found += CreateOrderPostClient::orderIdOf(response).isEmpty() ? 0 : 1;
    found += CreateChapsPostClient::chapterIdOf(response) != 0 ? 1 : 0;
    found += NovelCoverPutClient::coverOf(response).isEmpty() ? 0 : 1;
    found += UpdateAvatarPutClient::avatarOf(response) ? 1 : 0;
    found += PocketsGetClient::pocketsOf(response) ? 1 : 0;
    return found < 0 ? 1 : 0;
}
