/*
 * Checks the way from the command line to a running window: arguments are parsed into
 * LaunchOptions, applied options reach the Sandbox and the Device, and a Window takes its size
 * from the Device. The parsing test is a table of accepted and refused argument lists, and the
 * other tests act on real objects and temporary folders. The device's idiom is shared by the whole
 * process, so the tests that change it set it back to Phone at their end.
 */
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Sandbox.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::LaunchOptions;

TEST(LaunchOptions, ParsesTheCommandLine)
{
    const struct {
        QStringList args;
        bool ok;
        QString home;
        bool tablet;
        QString screenshot;
        bool firstFrame;
        // Rows that leave this out expect 0, the value for no --parent. The numbers 4242 and 77
        // are accepted, while 1, a word or a missing value refuses the whole line.
        qint64 parent = 0;
    } rows[] = {
        {{}, true, {}, false, {}, false},
        {{"--parent", "4242"}, true, {}, false, {}, false, 4242},
        {{"--parent=77", "--tablet"}, true, {}, true, {}, false, 77},
        {{"--parent"}, false, {}, false, {}, false},
        {{"--parent", "1"}, false, {}, false, {}, false},
        {{"--parent", "me"}, false, {}, false, {}, false},
        {{"--home", "/tmp/h"}, true, "/tmp/h", false, {}, false},
        {{"--home=/tmp/h2", "--tablet"}, true, "/tmp/h2", true, {}, false},
        {{"--screenshot", "out.png", "--home", "x"}, true, "x", false, "out.png", false},
        {{"--screenshot=a b.png"}, true, {}, false, "a b.png", false},
        {{"--screenshot", "first.png", "--first-frame"}, true, {}, false, "first.png", true},
        {{"--home"}, false, {}, false, {}, false},
        {{"--home", ""}, false, {}, false, {}, false},
        {{"--frobnicate"}, false, {}, false, {}, false},
    };
    for (const auto &row : rows) {
        QString error;
        const auto options = LaunchOptions::parse(row.args, &error);
        // This has to stop the test on a mismatch, since the lines below read through `options`.
        ASSERT_EQ(options.has_value(), row.ok) << qPrintable(row.args.join(' '));
        if (!row.ok) {
            EXPECT_FALSE(error.isEmpty());
            // A refused line leaves no options to compare, only the error text.
            continue;
        }
        EXPECT_EQ(options->home, row.home);
        EXPECT_EQ(options->tablet, row.tablet);
        EXPECT_EQ(options->screenshotPath, row.screenshot);
        EXPECT_EQ(options->firstFrame, row.firstFrame);
        EXPECT_EQ(options->parent, row.parent);
    }
}

TEST(LaunchOptions, HomeAndFormReachTheSandboxAndDevice)
{
    QTemporaryDir dir;
    LaunchOptions options;
    // The folder `root` is not made here; the documents path is expected to be this home with
    // /Documents added.
    options.home = dir.filePath(QStringLiteral("root"));
    options.tablet = true;
    platform::applyLaunchOptions(options);
    EXPECT_EQ(platform::Sandbox::documentsPath(), dir.filePath(QStringLiteral("root/Documents")));
    EXPECT_TRUE(platform::Device::isTablet());
    platform::Device::setIdiom(platform::Idiom::Phone);
}

TEST(Window, HasTheFormsSizeAndWritesAScreenshot)
{
    for (auto idiom : {platform::Idiom::Phone, platform::Idiom::Tablet}) {
        platform::Device::setIdiom(idiom);
        platform::Window window;
        window.setRootWidget(new QLabel(QStringLiteral("root")));
        window.show();
        EXPECT_EQ(window.size(), platform::Device::screenSize().toSize());
        // The root widget must fill the window from its top left corner.
        EXPECT_EQ(window.rootWidget()->geometry(), window.rect());

        QTemporaryDir dir;
        // The folder `nested` does not exist yet, so saving has to create it.
        const QString path = dir.filePath(QStringLiteral("nested/shot.png"));
        ASSERT_TRUE(window.saveScreenshot(path));
        QImage image(path);
        ASSERT_FALSE(image.isNull());
        // The image counts pixels and the window counts points, so the pixels are divided by the
        // image's own ratio.
        EXPECT_EQ(image.size() / image.devicePixelRatio(), window.size());
    }
    platform::Device::setIdiom(platform::Idiom::Phone);
}
