// The bridge's handlers driven by (name, data) as a page sends them, for what needs no
// window: what the page hears back and what the share panel is handed. No page is shown.

#include "platform/NavigationController.h"
#include "platform/SocialShare.h"
#include "platform/ViewController.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageCore.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Bridge : ::testing::Test {
    platform::ViewController *page = new platform::ViewController;
    platform::NavigationController navigation{page};
    WebPageCore *core = nullptr;

    void SetUp() override
    {
        core = new WebPageCore(page, WebPageCore::Form::FullScreen);
        core->bindJavascriptBridge();
    }

    // Sends the message; the answer the page's callback got, if any.
    std::optional<QVariant> send(const QString &name, const QVariantMap &data = {})
    {
        std::optional<QVariant> answer;
        core->bridge().dispatch(name, data, [&answer](const QVariant &value) { answer = value; });
        return answer;
    }
};

TEST_F(Bridge, AMessageWithoutANameIsAnsweredWithAnEmptyText)
{
    const auto answer = send(QString(), {{"anything", 1}});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->typeId(), QMetaType::QString);
    EXPECT_TRUE(answer->toString().isEmpty());
    EXPECT_FALSE(core->bridge().dispatch(QStringLiteral("noSuchHandler"), QVariantMap{}));
    EXPECT_FALSE(core->bridge().dispatch(QString(), QVariant(QStringLiteral("not an object"))));
}

TEST_F(Bridge, DoShareHandsTheFourTextsToTheSharePanel)
{
    send(QStringLiteral("doShare"),
         {{"title", "标题"}, {"content", "内容"}, {"imageUrl", "https://example.org/p.png"}, {"url", "https://example.org/s"}});
    const auto &panel = platform::SocialShare::shared().lastPanel();
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->text, QStringLiteral("内容"));
    EXPECT_EQ(platform::SocialShare::shared().defaultShareData().title, QStringLiteral("标题"));
}

} // namespace
