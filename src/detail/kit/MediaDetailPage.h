#pragma once
// The base of the album and comic detail pages: what both do around their own rows.
// It owns the page's table and the shared rows (`MediaDetailPageKit`), loads the details
// and the short comments once the page is on screen, keeps the HUD and the refresh in
// step with the answers, runs the collect and like actions (signing in first), and
// opens the comment pages and the works the rows show. A page names its rows, its
// header and its models; the hooks below are where the two pages differ.

#include "detail/kit/MediaDetailActionTableViewCell.h"
#include "detail/kit/MediaDetailPageKit.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Signal.h"
#include "shell/HubScreen.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class MediaCommentListViewModel;
class QKTableView;

class MediaDetailPage : public platform::ViewController,
                        public HubScreen,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate,
                        public MediaDetailActionTableViewCellDelegte,
                        public MediaDetailCommentOperateTableViewCellDelegate,
                        public MediaDetailCmtBottomTableViewCellDelegate,
                        public MediaDetailRecommendTableViewCellDelegate,
                        public MediaDetailAuthorNovelsTableViewCellDelegate {
    Q_OBJECT
public:
    ~MediaDetailPage() override;

    QKTableView *tableView() const;
    void relaodDataWhenChangeToVisible();

    // The section footers and headers the page's rules give; a tapped row stops showing
    // as selected before the page acts on it.
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

    void mediaDetailCommentOperateWriteComment(qint64 commentType) override;
    void mediaDetailCmtBottomTableViewCellAllCmtBtnPress() override;
    void mediaDetailRecommendTableViewCellItemTap(const QVariantMap &item) override;
    void mediaDetailAuthorNovelsTableViewCellItemSelect(const QVariantMap &item) override;

protected:
    MediaDetailPage(const QString &commonCellId, const QString &footerId, const QString &analyticsName, QObject *parent);

    // Where the pages differ.
    struct SectionEdges {
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        bool footerTopLine = false;
        bool footerBottomLine = false;
    };
    virtual SectionEdges sectionEdges(int section) const = 0;
    virtual void rowTapped(const platform::IndexPath &indexPath) = 0;
    virtual MediaCommentListViewModel *commentModel() const = 0;
    virtual void loadDetail() = 0;
    // The pocket the item goes into when it is known, else -1.
    virtual qint64 knownPocketId() const = 0;
    virtual void loadPockets() = 0;
    virtual void addToPocket(qint64 pocketId) = 0;
    // The item is in the pocket now: count it and say so.
    virtual void collected() = 0;
    // The like was taken and the tapped button has counted it.
    virtual void liked() {}
    // Whether a comment can be written now.
    virtual bool takesComments() const { return true; }
    virtual void openCommentList() = 0;
    virtual void openOtherItem(const QVariantMap &item) = 0;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Deletes the table and the kept rows no table holds; the page's destructor calls it.
    void releaseTable(const QList<QPointer<platform::TableViewCell>> &keptRows);
    // A 640 x 960 screen waits with its first load until the page is on screen.
    void loadUnlessSmallScreen();
    virtual void reloadTable();
    QVariantList comments() const;
    std::optional<QVariantMap> shortCommentAt(int index) const;

    static bool isDone(const QString &status);
    // A details answer among the known ones ends the HUD and the refresh; any other is
    // shown as a failure and answers false.
    bool detailShown(const QString &status, const QStringList &known);
    void showFailure(const QString &text, bool endRefresh);
    // The comment list and the three actions: the page hands in its models' subjects.
    void subscribeShared(const platform::reactive::Signal<QString> &comments,
                         const platform::reactive::Signal<QString> &pocketsLoaded,
                         const platform::reactive::Signal<QString> &addedToPocket,
                         const platform::reactive::Signal<QString> &likeTaken);
    // Into the known pocket, else after loading the user's pockets.
    void collect();

    bool pushNamed(const QString &name, const QVariantMap &arguments);
    bool openLoginVC();

    qint64 m_cmtType = 0;
    bool m_needCollectToPocket = false;
    bool m_isLoadData = false;
    MediaDetailPageKit m_kit;
    QPointer<QKTableView> m_tableView;
    QPointer<MediaDetailActionCollectionViewCell> m_currentActionCollectionViewCell;
    QList<platform::reactive::Disposable> m_subscriptions;

private:
    QString m_analyticsName;
};
