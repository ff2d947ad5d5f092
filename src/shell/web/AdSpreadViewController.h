#pragma once
// A promotion page: its own bar (back arrow, the page's title) over a QKWebView whose
// page may ask to share itself ("spreadShare" with "shareUrl", "title", "content" and
// "picurl"; without "shareUrl" nothing is shared).

#include "platform/ViewController.h"

class QKWebView;
namespace platform {
class Label;
}

class AdSpreadViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit AdSpreadViewController(QObject *parent = nullptr);
    ~AdSpreadViewController() override;

    QString url() const { return m_url; }
    // Read when the view loads.
    void setUrl(const QString &url) { m_url = url; }
    QKWebView *webView() const { return m_webView; }
    platform::Label *topBarTitleLabel() const { return m_topBarTitleLabel; }

protected:
    void viewDidLoad() override;

private:
    void spreadShare(const QVariantMap &data);

    QString m_url;
    QKWebView *m_webView = nullptr;
    platform::Label *m_topBarTitleLabel = nullptr;
};
