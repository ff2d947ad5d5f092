// The main of every test binary: a Qt application on the offscreen platform and a
// fresh temporary sandbox root for this process, removed at exit. Every test starts
// with the device's clock fixed and text carets do not blink, so the screens it saves do
// not follow the hour or the moment it runs at.

#include "TestSupport.h"

#include "platform/Device.h"
#include "platform/Dispatch.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"
#include "platform/WallClock.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

namespace {
std::vector<std::unique_ptr<QTemporaryDir>> sandboxes;
QString firstRoot;
// The clock the screens show, the same for every test.
class FixedWallClock : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        platform::WallClock::setForTesting(QDateTime(QDate(2026, 12, 15), QTime(9, 41)));
    }
};

} // namespace

QString sandboxRoot()
{
    return firstRoot;
}

QString freshSandbox()
{
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lintrove-test-XXXXXX"));
    const QString path = dir->path();
    sandboxes.push_back(std::move(dir));
    platform::Sandbox::setRoot(path);
    platform::Sandbox::root(); // takes Qt's own settings under the root from the start, as the application does
    platform::UserDefaults::resetStandard();
    platform::Device::resetIdentifiers();
    return path;
}

} // namespace testsupport

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep test output readable: Qt's own chatter about the offscreen platform is noise here.
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    // The web engine, loaded with the first web view, renders through contexts shared
    // with the application's own; they must be asked for before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lintrove"));
    // A text caret that blinks on the real clock would be on or off in a saved screen by chance.
    QApplication::setCursorFlashTime(0);
    testsupport::firstRoot = testsupport::freshSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FixedWallClock);
    const int result = RUN_ALL_TESTS();
    // Background work a test left running must end before its sandbox and the singletons go;
    // its completions are dropped, and a pool thread waiting for the main thread let go.
    platform::Dispatch::endMainQueue();
    platform::Dispatch::waitForGlobalQueues();
    testsupport::sandboxes.clear();
    return result;
}
