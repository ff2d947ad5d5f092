// The three openers of a novel's detail page (the phone's and the tablet's page for the
// hub's rule, and the service's web page by name) refuse an id that names no novel alike:
// each makes nothing, and the hub opens nothing. A fixture novel's id makes its page.

#include "AppWindowTestSupport.h"

#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"

#include <limits>
#include <memory>

namespace noveldetailopenerstest {

enum class Opener { Rule, WebPage };

struct Case {
    const char *name;
    platform::Idiom idiom;
    Opener opener;
};

struct NovelDetailOpeners : AppWindowTest, ::testing::WithParamInterface<Case> {
    void SetUp() override { launch(GetParam().idiom); }

    platform::ViewController *open(qint64 novelId)
    {
        HubOpeners &openers = AppService::openers();
        if (GetParam().opener == Opener::Rule)
            return openers.novelDetail(novelId, 0, QString());
        return openers.screens.value(HubScreenNames::webNovelDetail)({{QStringLiteral("novelId"), novelId}});
    }
    // What the hub does with the id: the page pushed onto the root stack, if any.
    bool hubOpens(qint64 novelId)
    {
        using namespace std::chrono_literals;
        const qsizetype before = nav()->viewControllers().size();
        if (GetParam().opener == Opener::Rule)
            AppService::toOpenNovelDetailWithNovelId(novelId, 0, QString());
        else
            AppService::pushScreenNamed(HubScreenNames::webNovelDetail, nullptr, {{QStringLiteral("novelId"), novelId}});
        step(50ms);
        return nav()->viewControllers().size() != before;
    }
};

TEST_P(NovelDetailOpeners, RefuseAnIdThatNamesNoNovel)
{
    for (const qint64 novelId : {qint64(0), qint64(-1), std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(novelId);
        EXPECT_EQ(open(novelId), nullptr);
        EXPECT_FALSE(hubOpens(novelId));
    }
    const std::unique_ptr<platform::ViewController> page(open(1001));
    EXPECT_NE(page, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Openers, NovelDetailOpeners,
                         ::testing::Values(Case{"PhoneRule", platform::Idiom::Phone, Opener::Rule},
                                           Case{"TabletRule", platform::Idiom::Tablet, Opener::Rule},
                                           Case{"WebPage", platform::Idiom::Phone, Opener::WebPage}),
                         [](const auto &one) { return std::string(one.param.name); });

} // namespace noveldetailopenerstest
