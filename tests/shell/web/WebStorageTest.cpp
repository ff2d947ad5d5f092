// What the web engine keeps for the pages (their storage, its cache) lies under the
// application's own root, never in the engine's default folders in the user's data home.

#include "platform/Application.h"
#include "platform/Sandbox.h"
#include "shell/web/WebView.h"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// A page that keeps something of its own: local storage, a database, a cookie.
const QByteArray kKeepingPage = R"(<!doctype html><html><body><p>kept</p><script>
localStorage.setItem('a', 'b');
document.cookie = 'x=1; max-age=99999';
indexedDB.open('kept', 1).onupgradeneeded = function (e) { e.target.result.createObjectStore('s'); };
</script></body></html>)";

TEST(WebStorage, WhatAPageKeepsLiesUnderTheSandboxRoot)
{
    testsupport::TestHttpServer server;
    server.route("GET", "/keeps.html", testsupport::ScriptedResponse::raw(kKeepingPage, 200, "text/html"));
    const QString engineDefault =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("QtWebEngine"));
    const bool defaultExisted = QFileInfo::exists(engineDefault);

    platform::Window window;
    auto *view = new WebView;
    window.setRootWidget(view);
    window.show();
    bool finished = false;
    bool loaded = false;
    QObject::connect(view, &WebView::loadFinished, view, [&](bool ok) {
        finished = true;
        loaded = ok;
    });
    ASSERT_TRUE(view->loadUrl(server.baseUrl().resolved(QUrl(QStringLiteral("/keeps.html")))));
    ASSERT_TRUE(testsupport::waitUntil([&finished] { return finished; }, 30000));
    EXPECT_TRUE(loaded);
    const QString kept = QDir(platform::Sandbox::libraryPath()).filePath(QStringLiteral("WebEngine"));
    EXPECT_TRUE(testsupport::waitUntil([&kept] { return QFileInfo::exists(kept); }, 10000))
        << "the page's storage is not under the sandbox root";
    if (!defaultExisted) {
        EXPECT_FALSE(QFileInfo::exists(engineDefault)) << "the web engine wrote into " << engineDefault.toStdString();
    }
}

} // namespace
