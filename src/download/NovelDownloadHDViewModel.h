#pragma once
// The tablet form of the novel download page's logic: the same list, selection and
// purchase rule, but the page downloads the chapter texts itself through the content
// service, one run at a time, and reports the run's progress (bar and percent text).
//
// A run takes the selection as it is when the run starts (after a purchase: as it was
// when the purchase was sent), requests its chapters in selection order, at most three
// under way, and counts only the answers to its own requests, for the whole run, also
// while the page is off screen: so the run always reaches its end and the bar's taps
// work again. Main thread only.

#include "download/NovelDownloadViewModel.h"

#include <QSet>

class NovelDownloadHDViewModel : public NovelDownloadViewModel {
public:
    static constexpr qint64 kMaxRequests = 3;

    // What the tablet page shows of a run.
    class RunListener {
    public:
        virtual ~RunListener() = default;
        virtual void downloadRunShowTipView() = 0;
        virtual void downloadRunHideTipView() = 0;
        virtual void downloadRunProgress(double progress, const QString &label) = 0;
        // A tip over the opening screen; none without one.
        virtual void downloadRunHostTip(const QString &text) = 0;
    };

    explicit NovelDownloadHDViewModel(std::shared_ptr<Book> book);
    ~NovelDownloadHDViewModel() override;

    void setRunListener(RunListener *listener) { m_runListener = listener; }

    bool isDownloading() const { return m_isDownloading; }
    qint64 downloadingCount() const { return m_downloadingCount; }
    qint64 totoleArticle() const { return m_totoleArticle; }
    qint64 finishArticle() const { return m_finishArticle; }
    bool hasBuyVip() const { return m_hasBuyVip; }
    double progress() const { return m_progress; }
    const QString &progressLabel() const { return m_progressLabel; }

    void tapSelectAll() override;
    void tapAction() override;

protected:
    void beginDownloadTask() override;
    void purchaseSent() override;
    void purchaseAnswered(bool bought, const QString &message, const QList<Article> &captured) override;

private:
    void doDownloadArticle();
    void fetchOnlineChaps(const QVariantMap &userInfo);
    void setProgress(double progress, const QString &label);
    void endRun();

    RunListener *m_runListener = nullptr;
    bool m_isDownloading = false;
    bool m_hasBuyVip = false;
    qint64 m_downloadingCount = 0;
    qint64 m_totoleArticle = 0;
    qint64 m_finishArticle = 0;
    double m_progress = 0;
    QString m_progressLabel;
    QList<Article> m_runList;
    QSet<qint64> m_requested;
    QObject m_observer;
};
