/*
 * Checks where the program keeps its files and what it reads back from them: the sandbox folders,
 * the device identifiers and the user defaults. These are reached mostly through static functions
 * with shared state, so a root or form set by one call holds for the calls after it. A restart is
 * imitated by dropping what is held in memory and asking again, which shows that the value came
 * from storage.
 */
#include "platform/Device.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using namespace platform;

TEST(Sandbox, FoldersLieUnderTheChosenRootAndAreCreatedOnDemand)
{
    QTemporaryDir dir;
    // This folder does not exist yet; only its parent does, so finding the subfolders later proves
    // that they were created.
    const QString root = dir.filePath(QStringLiteral("home"));
    Sandbox::setRoot(root);
    EXPECT_EQ(Sandbox::root(), root);
    // The path functions run while this table is built, before the first check looks at the disk.
    const struct {
        QString path;
        QString relative;
    } rows[] = {
        {Sandbox::documentsPath(), QStringLiteral("Documents")},
        {Sandbox::libraryPath(), QStringLiteral("Library")},
        {Sandbox::cachesPath(), QStringLiteral("Library/Caches")},
        {Sandbox::preferencesPath(), QStringLiteral("Library/Preferences")},
        {Sandbox::tmpPath(), QStringLiteral("tmp")},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(row.path, QDir(root).filePath(row.relative));
        EXPECT_TRUE(QFileInfo(row.path).isDir()) << qPrintable(row.path);
    }
}

// Settings Qt's own widgets keep (the file dialog's "QtProject") are written under the
// root, never in the user's configuration shared with other programs.
TEST(Sandbox, QtsOwnSettingsLieUnderTheRoot)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("home"));
    Sandbox::setRoot(root);
    // QSettings settles on its file when it is built, so the root must be in place before one is
    // made.
    ASSERT_EQ(Sandbox::root(), root);
    {
        // Kept in a scope of its own, so that its pending write is done before the root changes.
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        settings.setValue(QStringLiteral("probe"), 1);
        // The slash keeps a sibling folder whose name merely begins the same from passing.
        EXPECT_TRUE(settings.fileName().startsWith(Sandbox::preferencesPath() + u'/')) << qPrintable(settings.fileName());
    }
    QTemporaryDir other;
    Sandbox::setRoot(other.filePath(QStringLiteral("home")));
    Sandbox::root(); // a new root takes the settings with it
    EXPECT_TRUE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName().startsWith(Sandbox::root() + u'/'));
}

TEST(Sandbox, DefaultRootComesFromTheEnvironmentOrTheDataHome)
{
    const QByteArray savedHome = qgetenv("LINTROVE_HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    // This value is taken as the root as it stands, while the data home below gets "/Lintrove"
    // added.
    qputenv("LINTROVE_HOME", "/tmp/lintrove-env-root");
    EXPECT_EQ(Sandbox::defaultRoot(), QStringLiteral("/tmp/lintrove-env-root"));
    // The first variable goes before the data home, so it has to be gone for the second to count.
    qunsetenv("LINTROVE_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/xdg-data");
    EXPECT_EQ(Sandbox::defaultRoot(), QStringLiteral("/tmp/xdg-data/Lintrove"));
    qputenv("LINTROVE_HOME", savedHome);
    qputenv("XDG_DATA_HOME", savedData);
    // qgetenv gives an empty array for a variable that is not set, so an empty saved value is put
    // back as unset. The checks above are EXPECTs, which do not leave the test, so this runs even
    // when one fails.
    if (savedHome.isEmpty())
        qunsetenv("LINTROVE_HOME");
    if (savedData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
}

TEST(Device, IdentifiersAreStableAcrossStartsWithTheSameSandbox)
{
    const QString vendor = Device::identifierForVendor();
    const QString advertising = Device::advertisingIdentifier();
    // fromString gives a null id for text that is not a UUID, so this checks the format.
    EXPECT_FALSE(QUuid::fromString(vendor).isNull());
    EXPECT_FALSE(QUuid::fromString(advertising).isNull());
    EXPECT_NE(vendor, advertising);
    EXPECT_EQ(vendor, vendor.toUpper());

    // A new start reads them back from the sandbox.
    Device::resetIdentifiers();
    EXPECT_EQ(Device::identifierForVendor(), vendor);
    EXPECT_EQ(Device::advertisingIdentifier(), advertising);

    // Another installation gets its own.
    testsupport::freshSandbox();
    EXPECT_NE(Device::identifierForVendor(), vendor);
}

TEST(Device, FormDecidesTheScreenSize)
{
    Device::setIdiom(Idiom::Tablet);
    EXPECT_TRUE(Device::isTablet());
    EXPECT_EQ(Device::screenSize(), QSizeF(1024, 768));
    Device::setIdiom(Idiom::Phone);
    EXPECT_FALSE(Device::isTablet());
    EXPECT_EQ(Device::screenSize(), QSizeF(375, 667));
    // Scale and system name depend on the machine, so only their plausibility is checked.
    EXPECT_GT(Device::scale(), 0.0);
    EXPECT_FALSE(Device::systemName().isEmpty());
}

TEST(UserDefaults, ValuesSurviveARestart)
{
    UserDefaults::standard().setValue(QStringLiteral("global_search_keyword"), QStringList{"a", "b"});
    UserDefaults::standard().setValue(QStringLiteral("count"), 3);
    // Stored and then removed, so that the removal itself has to survive the restart too.
    UserDefaults::standard().setValue(QStringLiteral("gone"), true);
    UserDefaults::standard().remove(QStringLiteral("gone"));
    // Drops the shared object, so the next standard() has to read the storage. The test asks for
    // standard() anew each time and keeps no reference across this call.
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().value(QStringLiteral("global_search_keyword")).toStringList(), QStringList({"a", "b"}));
    EXPECT_EQ(UserDefaults::standard().value(QStringLiteral("count")).toInt(), 3);
    // isValid tells a missing key from a stored false, which toBool would not.
    EXPECT_FALSE(UserDefaults::standard().value(QStringLiteral("gone")).isValid());
}

TEST(UserDefaults, ACorruptFileStartsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    // Closing writes the buffered text out before the defaults read the file.
    file.close();
    UserDefaults defaults(path);
    EXPECT_FALSE(defaults.value(QStringLiteral("x")).isValid());
    defaults.setValue(QStringLiteral("x"), 1);
    // A second object reads the file while the first still lives, so setValue must have written by
    // now and not wait for the destructor.
    EXPECT_EQ(UserDefaults(path).value(QStringLiteral("x")).toInt(), 1);
}
