// A real browser (headless Chromium) loads the transfer page from the server, gives the
// code from the link, uploads a TXT book through the page's own upload path, and the
// book reaches the local registry and the page's list.

#include "ShelfTestSupport.h"

#include "BookShelf/Transfer/LocalNovelService.h"
#include "BookShelf/Transfer/TransferService.h"
#include "shell/AppConfig.h"

#include "ScreenshotPath.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QString chromiumPath()
{
    for (const char *name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

TEST(TransferBrowser, AHeadlessBrowserUploadsABookThroughThePage)
{
    const QString chromium = chromiumPath();
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it); the browser upload is not tested";

    TransferService service;
    TransferService::Options options;
    options.port = 0;
    options.advertise = false;
    service.setOptions(options);
    ASSERT_TRUE(service.start());

    // The page as served, plus a driver that hands the page's own upload a file, as the
    // file field would.
    const QString web = AppConfig::appWebDir();
    QFile index(web + "/index.html");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    QByteArray page = index.readAll();
    page.replace("</body>", "<script src=\"drive.js\" defer></script>\n</body>");
    ASSERT_TRUE(testsupport::writeFile(web + "/drive.html", page));
    ASSERT_TRUE(testsupport::writeFile(web + "/drive.js", QString(R"(
TransferPage.ready.then(function (signedIn) {
  if (!signedIn) { document.body.setAttribute('data-done', 'no-code'); return; }
  var book = new File(['第一章 浏览器\n从浏览器上传的正文'], '浏览器.txt', { type: 'text/plain' });
  return TransferPage.uploadFiles([book]).then(function (ok) {
    document.body.setAttribute('data-done', ok ? 'stored' : 'failed');
  });
});
)")
                                                              .toUtf8()));

    QTemporaryDir profile;
    const QString profileOption = QStringLiteral("--user-data-dir=") + profile.path();
    const auto run = [&](const QString &pagePath, const QString &output) -> QString {
        QProcess process;
        process.setProgram(chromium);
        process.setArguments(
            {"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run", profileOption,
             "--virtual-time-budget=20000", "--window-size=800,600", output,
             QStringLiteral("http://127.0.0.1:%1/%2#code=%3").arg(service.port()).arg(pagePath, service.code())});
        process.start();
        EXPECT_TRUE(process.waitForStarted(10000));
        EXPECT_TRUE(process.waitForFinished(90000)) << "the browser did not finish";
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    };
    const QString dom = run("drive.html", "--dump-dom");

    EXPECT_TRUE(dom.contains("data-done=\"stored\"")) << dom.toStdString();
    EXPECT_TRUE(dom.contains(QString("浏览器.txt 上传成功")));
    EXPECT_TRUE(dom.contains(QString("<td class=\"book-name\">浏览器.txt</td>")));
    EXPECT_TRUE(dom.contains(QString("id=\"progress-percent\">100%")));

    bool found = false;
    for (const auto &novel : LocalNovelService::sharedInstance().localNovels()) {
        if (novel->name != QString("浏览器.txt"))
            continue;
        found = true;
        QFile stored(novel->path);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(stored.readAll()), QString("第一章 浏览器\n从浏览器上传的正文"));
    }
    EXPECT_TRUE(found);

    // The page as a person sees it after the upload, to look at.
    run("", "--screenshot=" + shotPath("transfer_page.png"));
}
