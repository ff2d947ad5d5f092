#pragma once
// The comment list of one comic (ComicShortCommentListViewController) or album
// (MediaShortCommentListViewController): the sticky comments first with their mark, then
// the normal comments, the next page asked for ten rows ahead of the end, pull to
// refresh, and a comment bar that opens the overlay form (the login page when nobody is
// signed in). A tap on a row opens that comment's page. The list model belongs to the
// page that opened the list (detail page or reader menu) and is held weakly; a successful
// post shows "发表成功" and reloads it, which its opener sees too.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class QKTableView;
class MediaCommentListViewModel;
class ComicDetailCommentViewModel;
class MediaDetailCommentViewModel;
class MediaCommentFormViewModel;
class MediaShortCommentInputFormBase;
namespace platform {
class Label;
class View;
} // namespace platform

class MediaShortCommentListPage : public ZRBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 50;

    ~MediaShortCommentListPage() override;

    std::shared_ptr<MediaCommentListViewModel> cmtViewModel() const { return m_cmtViewModel.lock(); }
    MediaShortCommentInputFormBase *cmtInputFormViewController() const;
    QKTableView *tableView() const;
    platform::Label *addNewCmtLabel() const;
    platform::View *emptyView() const;
    const QString &novelName() const { return m_novelName; }
    // A model made by whoever opened the page by name only, kept for the page's life.
    void keepViewModel(std::shared_ptr<MediaCommentListViewModel> model) { m_keptModel = std::move(model); }

    void openCmtFormWithIcon() { openForm(false); }
    void openCmtFormWithKeyboard() { openForm(true); }
    void doOpenShortCmtForm();
    void doCloseShortCmtForm();

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    MediaShortCommentListPage(std::weak_ptr<MediaCommentListViewModel> model, QString novelName);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    virtual std::shared_ptr<MediaCommentFormViewModel> makeFormModel(qint64 itemId) const = 0;
    virtual MediaShortCommentInputFormBase *makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const = 0;
    virtual platform::ViewController *makeDetailPage(const QVariantMap &comment) const = 0;

private:
    void bind();
    void openForm(bool keyboard);
    void reloadTable();
    QVariantMap entryAt(const platform::IndexPath &indexPath) const;

    std::weak_ptr<MediaCommentListViewModel> m_cmtViewModel;
    std::shared_ptr<MediaCommentListViewModel> m_keptModel;
    std::shared_ptr<MediaCommentFormViewModel> m_inputFormViewModel;
    QString m_novelName;
    QPointer<QKTableView> m_tableView;
    QPointer<platform::View> m_barView;
    QPointer<platform::Label> m_addNewCmtLabel;
    QPointer<platform::View> m_emptyView;
    QPointer<MediaShortCommentInputFormBase> m_cmtInputFormViewController;
    QList<platform::reactive::Disposable> m_subscriptions;
};

class ComicShortCommentListViewController : public MediaShortCommentListPage {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("漫画评论列表页");
    static ComicShortCommentListViewController *
    instanceWithViewModel(const std::shared_ptr<ComicDetailCommentViewModel> &model, const QString &novelName);

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::shared_ptr<MediaCommentFormViewModel> makeFormModel(qint64 itemId) const override;
    MediaShortCommentInputFormBase *makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const override;
    platform::ViewController *makeDetailPage(const QVariantMap &comment) const override;

private:
    using MediaShortCommentListPage::MediaShortCommentListPage;
};

class MediaShortCommentListViewController : public MediaShortCommentListPage {
    Q_OBJECT
public:
    static MediaShortCommentListViewController *
    instanceWithViewModel(const std::shared_ptr<MediaDetailCommentViewModel> &model, const QString &novelName);

protected:
    std::shared_ptr<MediaCommentFormViewModel> makeFormModel(qint64 itemId) const override;
    MediaShortCommentInputFormBase *makeForm(const std::shared_ptr<MediaCommentFormViewModel> &model) const override;
    platform::ViewController *makeDetailPage(const QVariantMap &comment) const override;

private:
    using MediaShortCommentListPage::MediaShortCommentListPage;
};
