// Qt's own texts in the interface's Chinese, simplified or traditional.

#include "platform/SystemLanguage.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::SystemLanguage::Script;

namespace {

// Asks for a text of Qt's own file dialog, so the result tells which of Qt's translations is in
// use.
QString lookIn()
{
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

// Leaves the next test in a process with simplified Chinese, as the application starts.
struct SimplifiedAfterwards {
    ~SimplifiedAfterwards() { platform::SystemLanguage::useChinese(Script::Simplified); }
};

TEST(SystemLanguage, QtsOwnTextsFollowTheScriptAndAMissingFileKeepsTheOneInUse)
{
    SimplifiedAfterwards restore;
    // Simplified comes twice, so the way back from traditional is covered as well as the way
    // there.
    struct {
        Script script;
        const char *lookIn;
    } cases[] = {{Script::Simplified, "查找范围："}, {Script::Traditional, "尋找於："}, {Script::Simplified, "查找范围："}};
    for (const auto &c : cases) {
        ASSERT_TRUE(platform::SystemLanguage::useChinese(c.script)) << "Qt's translations are installed";
        EXPECT_EQ(platform::SystemLanguage::script(), c.script);
        EXPECT_EQ(lookIn(), QString::fromUtf8(c.lookIn));
    }

    QTemporaryDir empty;
    // The loop ended on simplified, and this asks for the other script from a directory without
    // translation files. The call fails and Qt's texts stay simplified, yet script() moves on to
    // traditional: the two are kept apart.
    EXPECT_FALSE(platform::SystemLanguage::useChinese(Script::Traditional, empty.path()));
    EXPECT_EQ(lookIn(), QStringLiteral("查找范围：")) << "the translation in use stays";
    EXPECT_EQ(platform::SystemLanguage::script(), Script::Traditional) << "the picker's own labels still follow";
}

} // namespace
