#pragma once
// The phone's "帮助反馈" page: a tab pager whose first tab is the service's help page
// (a paged web page) and whose second is the feedback form. Every visit to a tab makes
// its page anew.

#include "foundation/screens/BasePagerViewModel.h"

class BasePagerContainerViewController;

class HelperViewModel : public BasePagerViewModel {
    Q_OBJECT
public:
    static constexpr auto helpPath = "/h5/ios/help.html";

    // The pager screen for the caller to push.
    static BasePagerContainerViewController *viewRecordViewControllerWith(const QString &url);
    // The service's help page.
    static QString defaultHelpUrl();

    explicit HelperViewModel(QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }

    BaseSinglePagerViewController *vcForIndex(qint64 index) override;

private:
    QString m_url;
};
