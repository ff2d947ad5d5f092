#pragma once
// The data of the tablet store front's two ranking pages (the rankings and the Japanese
// light novels): one ranking list at a time, chosen by a time range, a rank type and a
// novel kind, shown from the view model's own kept copy of those values when there is
// one, else asked of the service (14 entries, no paging). `reloadSignal` sends "200"
// when the list is ready or a failure text; `reladFromRemoteSignal` sends 1 when the
// list must come from the service.
//
// The catalogue of the two pages (their menu rows, each row's tabs and the values a
// row and a tab ask for) is here too, so the values that reach the service are fixed
// in one place.
//
// Main thread only. Only the answer to the newest load counts: an earlier one, asked
// with other values, is neither shown nor kept under the new values' key.

#include "data/api/HttpClientProtocol.h"
#include "library/tablet/TabletNovelList.h"
#include "platform/reactive/Signal.h"

#include <QStringList>

#include <memory>

class RanksGetClient;

class LibTopsContentViewModel : public HttpClientDelegate {
public:
    static constexpr qint64 kPageCount = 14;

    // One menu row of a ranking page.
    struct Row {
        QString name;     // menu text
        QString icon;     // picture name; empty when none
        QString iconName; // one glyph of the icon font; empty when none
        QString rtype;    // the row's rank type ("newbook" only marks its row)
        QStringList tabs; // the tab texts
        bool hidesTabs = false;
    };
    // The rankings page ("origin") and the Japanese light-novel page ("jp").
    static QList<Row> rankingRows();
    static QList<Row> japNovelRows();
    // The time range and the rank type a row and its tab ask for.
    static QString listTypeFor(const Row &row, int tab);
    static QString rTypeFor(const Row &row, int tab);
    // The tab a row always asks for, whatever was tapped; -1 when the row has none.
    static int forcedTab(const Row &row);

    LibTopsContentViewModel();
    ~LibTopsContentViewModel() override;

    QVariantList dataList() const { return m_list.list(); }
    QString cacheKey() const { return m_cacheKey; }
    QString listType() const { return m_listType; }
    QString rType() const { return m_rType; }
    QString nType() const { return m_nType; }
    qint64 pageCount() const { return kPageCount; }
    platform::reactive::Signal<QString> reloadSignal() const { return m_reload.signal(); }
    platform::reactive::Signal<qint64> reladFromRemoteSignal() const { return m_reladFromRemote.signal(); }

    // Cache first.
    void loadData(const QString &listType, const QString &rType, const QString &nType);
    // From the service, keeping the list shown until the answer (pull to refresh).
    void reloadData(const QString &listType, const QString &rType, const QString &nType);
    void formatCacheKey(const QString &listType, const QString &rType, const QString &nType);
    void reloadOnRemote(bool force);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    TabletNovelList m_list{0};
    std::unique_ptr<RanksGetClient> m_rankGetClient;
    QString m_cacheKey;
    QString m_listType;
    QString m_rType;
    QString m_nType;
    platform::reactive::Subject<QString> m_reload{QStringLiteral("LibTopsContentViewModel reload")};
    platform::reactive::Subject<qint64> m_reladFromRemote{
        QStringLiteral("LibTopsContentViewModel reladFromRemotereladFromRemote")};
};
