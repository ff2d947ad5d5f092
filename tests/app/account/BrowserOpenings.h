#pragma once
// The system's browser as a test sees it: every address the application hands to the
// system (QDesktopServices) while it lives is recorded here instead of opened.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class BrowserOpenings : public QObject {
    Q_OBJECT
public:
    BrowserOpenings()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~BrowserOpenings() override
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};
