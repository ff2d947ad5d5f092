// The novel lookup of the web pages: only an answer that holds a novel counts as one.

#include "shell/web/H5Helper.h"

#include "BookShelf/HistoryService.h"
#include "data/api/ApiContext.h"
#include "platform/Reachability.h"
#include "reader/engine/data/Novel.h"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

namespace {

struct LookupCase {
    const char *name;
    ScriptedResponse answer;
    qint64 expectedNovelId; // 0: the lookup fails
};

TEST(H5Helper, OnlyAnAnswerHoldingANovelGivesOneAndKeepsItInTheHistory)
{
    const LookupCase cases[] = {
        {"a novel", ScriptedResponse::envelope(200, QVariantMap{{"novelId", 4711}, {"novelName", "夜航"}}), 4711},
        {"no data", ScriptedResponse::envelope(200), 0},
        {"an empty object", ScriptedResponse::envelope(200, QVariantMap{}), 0},
        {"a novel of id 0", ScriptedResponse::envelope(200, QVariantMap{{"novelId", 0}, {"novelName", "空"}}), 0},
        {"an error", ScriptedResponse::envelope(404, {}, 40401, "not found", 404), 0},
    };
    testsupport::TestHttpServer server;
    // Must come before the first lookup, so that the requests reach the local server.
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    H5Helper helper;
    for (const LookupCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the previous case's handler; it holds c by reference, which stays valid because
        // the lookup is awaited within the same round.
        server.setHandler([&](const RecordedRequest &) { return c.answer; });
        // A failed lookup hands back a null novel, so a separate flag is needed to tell "answered
        // with nothing" from "not answered yet".
        bool answered = false;
        std::shared_ptr<Novel> got;
        helper.loadNovel(4711, [&](const std::shared_ptr<Novel> &novel) {
            answered = true;
            got = novel;
        });
        ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }));
        // A null pointer reads as 0, the table's mark for a failed lookup.
        EXPECT_EQ(got ? got->novelId : 0, c.expectedNovelId);
    }
    // Five lookups ran and one may leave an entry, so the count relies on a history that is empty
    // when the test starts.
    EXPECT_EQ(HistoryService::sharedInstance().listHistory().size(), 1) << "only the novel joins the reading history";
}

} // namespace
