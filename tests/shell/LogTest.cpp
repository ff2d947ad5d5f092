/*
 * Checks the path of a log message from the calling function to the console line. For the console
 * tests a Qt message handler collects lines in a list instead of printing them. The formatter
 * tests build a message by hand and compare the text made from it. The last test puts LogService
 * in front of the collecting handler and checks that the handler gets its messages again once the
 * service is gone.
 */
#include "platform/Log.h"
#include "shell/LogService.h"
#include "shell/QKLogFormatter.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Captured {
    QtMsgType type;
    QString text;
    QString function;
};

// Global because a Qt message handler is a plain function and cannot carry a list of its own.
QList<Captured> captured;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The context's strings belong to Qt and are copied here, since they need not last beyond the
    // call.
    captured.append({type, text, QString::fromUtf8(context.function)});
}

// Installs the collecting handler for its lifetime and puts the previous one back at the end, even
// when an ASSERT leaves the test early. The list is emptied at the start so that lines of an
// earlier test do not count.
struct CaptureLog {
    QtMessageHandler previous;
    CaptureLog() : previous(qInstallMessageHandler(capture)) { captured.clear(); }
    ~CaptureLog() { qInstallMessageHandler(previous); }
};

// A class in an unnamed namespace, with a member and a static function, so that the logged names
// have to carry the full scope.
class ChapterLoader {
public:
    void loadChapter(int id) { Log::info(QStringLiteral("loading %1").arg(id)); }
    static void fail() { Log::error(QStringLiteral("用户已经退出登陆")); }
};

} // namespace

TEST(Log, ConsoleLinesNameTheCallingFunctionAndTheLevel)
{
    CaptureLog log;
    ChapterLoader().loadChapter(12);
    ChapterLoader::fail();
    ASSERT_EQ(captured.size(), 2);
    EXPECT_EQ(captured[0].type, QtInfoMsg);
    EXPECT_EQ(captured[0].text, QStringLiteral("{anonymous}::ChapterLoader::loadChapter [INFO] loading 12"));
    EXPECT_EQ(captured[1].type, QtCriticalMsg);
    EXPECT_EQ(captured[1].text, QStringLiteral("{anonymous}::ChapterLoader::fail [ERROR] 用户已经退出登陆"));
    // The function name also travels in Qt's message context, not just in the text.
    EXPECT_TRUE(captured[0].function.contains(QStringLiteral("loadChapter")));
}

TEST(Log, FunctionNameDropsReturnTypeParametersAndQualifiers)
{
    // The harder rows have spaces and commas inside template arguments, a lambda inside a
    // function, and an operator whose own name contains brackets. A bare name passes through
    // unchanged.
    const struct {
        const char *signature;
        const char *name;
    } rows[] = {
        {"void LocaleService::reloadBundle()", "LocaleService::reloadBundle"},
        {"QList<ReaderColor> AppConfig::readerColors() const", "AppConfig::readerColors"},
        {"static std::map<int, QString> ns::A::b(const QString&, int)", "ns::A::b"},
        {"LocaleService::LocaleService(std::function<long long int()>, const QString&)", "LocaleService::LocaleService"},
        {"Foo::bar()::<lambda()>", "Foo::bar"},
        {"bool Cmp::operator()(int) const", "Cmp::operator()"},
        {"main", "main"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Log::functionName(row.signature), QLatin1String(row.name)) << row.signature;
}

TEST(QKLogFormatter, InfoMessageHasFourLinesAfterTheLeadingBreak)
{
    QKLogFormatter formatter;
    LogMessage message;
    message.flag = LogMessage::Info;
    // Hour, minute, second and millisecond all need leading zeros here: 9:5:7 and 42 must come out
    // as 09:05:07.042.
    message.timestamp = QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7, 42));
    message.threadId = QStringLiteral("1a2b");
    message.fileName = QStringLiteral("AppConfig.cpp");
    message.line = 88;
    message.function = QStringLiteral("AppConfig::readerColors");
    message.message = QStringLiteral("hello");
    const QString text = formatter.formatLogMessage(message);
    ASSERT_TRUE(text.startsWith(u'\n'));
    const QStringList lines = text.mid(1).split(u'\n');
    // Four lines give five parts because the text also ends with a line break, which leaves an
    // empty part at the end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QString(80, u'-'));
    EXPECT_EQ(lines[1], QStringLiteral("=>09:05:07.042 [INFO][1a2b] => AppConfig.cpp[88] "));
    EXPECT_EQ(lines[2], QStringLiteral("=> AppConfig::readerColors "));
    EXPECT_EQ(lines[3], QStringLiteral("=> hello"));
    EXPECT_EQ(lines[4], QString());
}

TEST(QKLogFormatter, LevelTagsByFlag)
{
    const struct {
        int flag;
        const char *tag;
    } rows[] = {{1, "[ERROR]"}, {2, "[WARNING]"}, {4, "[INFO]"}, {8, "[DEBUG]"}, {16, "[VERBOSE]"}, {0, "[VERBOSE]"}};
    for (const auto &row : rows)
        EXPECT_EQ(QKLogFormatter::levelTag(row.flag), QLatin1String(row.tag)) << row.flag;
}

TEST(LogService, ServesTwoLoggersAndGivesThemBackWhenGone)
{
    // Installed before the service, so this is the handler the service finds and has to give back.
    CaptureLog log;
    {
        LogService service;
        EXPECT_EQ(service.formatter().loggerCount(), 2);
        Log::info(QStringLiteral("through the formatter"));
        // While the service lives, its loggers take the message and nothing reaches the earlier
        // handler.
        EXPECT_TRUE(captured.isEmpty());
    }
    // The block has ended and the service is destroyed, so this line reaches the collecting
    // handler, as the first one in the list.
    Log::info(QStringLiteral("back to the previous handler"));
    ASSERT_EQ(captured.size(), 1);
    EXPECT_TRUE(captured[0].text.endsWith(QStringLiteral("[INFO] back to the previous handler")));
}
