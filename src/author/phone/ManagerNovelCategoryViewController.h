#pragma once
// A novel's volumes and chapters on the phone: one section per volume under its title,
// one row per chapter, and under each volume "添加章节". Over a model in manage mode the
// author also creates volumes (the bar at the bottom) and renames them (a tap on a
// volume's title opens the title panel). Over a model in review mode the note of the
// review state sits under the directory, nothing creates or renames volumes, and while
// the novel is under review (state 1) no chapter opens and nothing adds one.
//
// The directory is asked for whenever the tab comes into view, so it shows what the
// chapter editor saved once the editor closes.

#include "foundation/screens/BaseSinglePagerViewController.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class AuthorChapter;
class AuthorVolume;
class ManagerNovelCategoryCollectionFooterReusableView;
class ManagerNovelViewModel;
class NovelDetailNavView;
class QKTableView;

namespace platform {
class Button;
class TextField;
class View;
} // namespace platform

class ManagerNovelCategoryViewController : public BaseSinglePagerViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 50;

    // The model must outlive the tab (the page holding both owns the model).
    static ManagerNovelCategoryViewController *instanceWithViewModel(ManagerNovelViewModel *viewModel);
    ~ManagerNovelCategoryViewController() override;

    ManagerNovelViewModel *viewModel() const;
    QKTableView *dirTableView() const { return m_dirTableView; }
    platform::View *bottunContainerView() const { return m_bottunContainerView; }
    platform::TextField *addChapterTextField() const { return m_addChapterTextField; }
    platform::Button *createVolumeButton() const { return m_createVolumeButton; }
    platform::View *actionContainerView() const { return m_actionContainerView; }
    platform::TextField *modifyChapterTextField() const { return m_modifyChapterTextField; }
    platform::Button *modifyButton() const { return m_modifyButton; }
    platform::View *grayView() const { return m_grayView; }
    // The note of the review state; none in manage mode.
    ManagerNovelCategoryCollectionFooterReusableView *reviewFooter() const { return m_reviewFooter; }

    void tapCreateVoluemButton();
    void tapModifyButtonView();
    void tapCloseButtonView();
    void tapGrayView();
    void toEditorVolume(const std::shared_ptr<AuthorVolume> &volume);
    void openEidtorArticleVC(const std::shared_ptr<AuthorChapter> &chapter);
    void openEidtorArticleVC2(const std::shared_ptr<AuthorVolume> &volume);

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    explicit ManagerNovelCategoryViewController(ManagerNovelViewModel *viewModel);
    void buildBars();
    void layoutContent();
    // Reads the directory again; with no volume the header's foot line goes, the review
    // note's top line standing right under it.
    void reloadDirs();
    void applyReviewFooter();
    void onLoad(const QVariantMap &result);
    void tip(const QVariant &message);
    void openEditor(qint64 chapterId, qint64 volumeId);
    bool underReview() const;
    void keyboardChanged(qreal height);

    QPointer<ManagerNovelViewModel> m_viewModel;
    QKTableView *m_dirTableView = nullptr;
    platform::View *m_bottunContainerView = nullptr;
    platform::View *m_addChapterTextFieldContainer = nullptr;
    platform::TextField *m_addChapterTextField = nullptr;
    platform::Button *m_createVolumeButton = nullptr;
    platform::View *m_actionContainerView = nullptr;
    platform::View *m_modifyChapterTextFieldContainer = nullptr;
    platform::TextField *m_modifyChapterTextField = nullptr;
    platform::Button *m_closeButton = nullptr;
    platform::Button *m_modifyButton = nullptr;
    platform::View *m_grayView = nullptr;
    ManagerNovelCategoryCollectionFooterReusableView *m_reviewFooter = nullptr;
    NovelDetailNavView *m_dirHeader = nullptr;
    std::shared_ptr<AuthorVolume> m_modifyAuthorVolume;
    qreal m_buttonConstraint = 0;  // the new-volume bar's lift over the keyboard
    qreal m_buttonConstraint2 = 0; // the title panel's
    QList<platform::reactive::Disposable> m_subscriptions;
};
