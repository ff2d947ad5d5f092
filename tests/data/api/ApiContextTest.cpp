/*
 * Checks where the API context gets its texts and settings: an error code table parsed from
 * tab-separated lines, and a base URL, credentials and book website read from environment
 * variables first and a JSON settings file second. With neither source the settings are empty. The
 * context is a shared instance and the environment belongs to the whole process, so the tests set
 * or clear the variables they depend on.
 */
#include "data/api/ApiContext.h"
#include "data/store/SandboxDirInfo.h"

#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(ApiContext, ErrorCodeTableLines)
{
    // A line needs at least five characters and a tab. Text after a second tab is dropped, spaces
    // around the number and the carriage return are trimmed, a number that cannot be read becomes
    // 0, and a repeated code keeps its last text. That leaves the four keys 502, 7, 30 and 0.
    const QString text = QStringLiteral("502\tsession gone\n"
                                        "12\tx\n" // four characters: skipped
                                        "no tab in this line\n"
                                        "7\tfirst\tsecond\n"
                                        "  30\tspaced\r\n"
                                        "abc\tnot a number\n"
                                        "502\treplaced\n");
    const QHash<qlonglong, QString> table = ApiContext::parseErrorCodes(text);
    EXPECT_EQ(table.value(502), "replaced");
    EXPECT_FALSE(table.contains(12));
    EXPECT_EQ(table.value(7), "first");
    EXPECT_EQ(table.value(30), "spaced");
    EXPECT_EQ(table.value(0), "not a number");
    EXPECT_EQ(table.size(), 4);
    EXPECT_TRUE(ApiContext::parseErrorCodes({}).isEmpty());
}

TEST(ApiContext, BundledErrorCodeTableIsRead)
{
    EXPECT_FALSE(ApiContext::sharedInstance().messageForErrorCode(502).isEmpty());
    // An unknown code gives a null string, which a caller can tell from an empty message.
    EXPECT_TRUE(ApiContext::sharedInstance().messageForErrorCode(123456).isNull());
}

TEST(ApiContext, SettingsComeFromTheEnvironmentBeforeTheSettingsFile)
{
    QFile file(ApiContext::settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument::fromVariant(QVariantMap{{"baseUrl", "https://file.example/"},
                                                      {"user", "fileuser"},
                                                      {"password", "filepass"},
                                                      {"bookWebsite", " https://books.example "}})
                   .toJson());
    // Closing flushes the file, so the settings are on disk before they are first read below.
    file.close();
    qputenv("LINTROVE_API_USER", "envuser");

    // The slash at the end is removed, so paths that start with a slash can be appended. The
    // spaces around the book website are trimmed too.
    EXPECT_EQ(ApiContext::apiBaseUrl(), "https://file.example");
    EXPECT_EQ(ApiContext::basicAuthName(), "envuser");
    EXPECT_EQ(ApiContext::basicAuthPassword(), "filepass");
    // The file has no version entry, so this is the fallback.
    EXPECT_EQ(ApiContext::apiVersion(), "1");
    EXPECT_EQ(ApiContext::sharedInstance().bookWebsite(), "https://books.example");
    qunsetenv("LINTROVE_API_USER");
}

TEST(ApiContext, NoBuiltInServiceOrCredentials)
{
    // Variables set in the shell that runs the tests would otherwise win over the empty defaults.
    qunsetenv("LINTROVE_API_BASE");
    qunsetenv("LINTROVE_API_USER");
    qunsetenv("LINTROVE_API_PASSWORD");
    qunsetenv("LINTROVE_BOOK_WEBSITE");
    EXPECT_TRUE(ApiContext::apiBaseUrl().isEmpty());
    EXPECT_TRUE(ApiContext::sharedInstance().bookWebsite().isEmpty());
    EXPECT_TRUE(ApiContext::basicAuthName().isEmpty());
    EXPECT_TRUE(ApiContext::basicAuthPassword().isEmpty());
}

TEST(ApiContext, OfflineFlagChangesNothing)
{
    ApiContext &context = ApiContext::sharedInstance();
    context.setOnlineApiBaseUrl("https://online.example");
    context.setOfflineApiBaseUrl("https://sandbox.example");
    // The call has no effect: the online address stays in use and the context still reports being
    // online.
    context.setIsOnline(false);
    EXPECT_EQ(ApiContext::apiBaseUrl(), "https://online.example");
    EXPECT_TRUE(context.isOnline());
}

TEST(ApiContext, TheApplicationHasOneBundleIdentifier)
{
    const QString identifier = ApiContext::sharedInstance().appName();
    EXPECT_FALSE(identifier.isEmpty());
    EXPECT_EQ(identifier, SandboxDirInfo::bundleIdentifier());
    EXPECT_TRUE(SandboxDirInfo::libCacheDefaultCachePath().endsWith(u'/' + identifier));
}
