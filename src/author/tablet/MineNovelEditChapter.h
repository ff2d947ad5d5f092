#pragma once
// The tablet's volumes-and-chapters tab of one of the author's novels: the volumes as
// sections (header: the name, footer: "本卷添加新章节") and their chapters as rows, and
// the add-volume button below. Volumes are created and renamed, chapters written and
// changed in popups presented over the host page (the novel page; the tab itself when it
// has none). After each saved edit the directory and its kept copy change in place; the
// service is asked only without a kept copy or on a pull.
//
// The directory belongs to the account that opened the tab: at the end of that session
// the tab lets it go and closes its popups.

#include "author/tablet/EditChapterContentViewController.h"
#include "author/tablet/EditChapterSectionViews.h"
#include "author/tablet/EditVolumeNameViewController.h"
#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "library/records/BookLibNovel.h"
#include "platform/reactive/Signal.h"

#include <QPointer>

#include <memory>

namespace platform {
class Button;
}

class MineNovelEditChapter : public ZRBaseViewController,
                             public ZRBaseRefreshTableViewDelegate,
                             public EditChapterSectionFooterViewDelegate,
                             public EditChapterSectionHeadTableViewCellDelegate,
                             public EditVolumeNameViewControllerDelegate,
                             public EditChapterContentViewControllerDelegate {
    Q_OBJECT
public:
    // Made by the hub (HubScreenNames::tabletChapterTab) with "novelId", optionally "novel"
    // (the novel's dictionary) and "host" (the page that presents the popups).
    static constexpr qint64 kPageSize = 20;
    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kFooterBarHeight = 64;

    explicit MineNovelEditChapter(QObject *parent = nullptr);
    ~MineNovelEditChapter() override;

    // The page that presents the popups; none: the tab presents them itself.
    void setFromVC(platform::ViewController *controller) { m_fromVC = controller; }
    platform::ViewController *fromVC() const;

    // The novel's dictionary (only "novelId" is read); shows the directory.
    void initWithParam(const QVariantMap &novel);
    void reLayoutAllViews(int orientation);
    void addChapterButtonPress();
    void openEditVolumeName(int section, qint32 volumeId, const QString &volumeName);
    void openEditChapterContent(int section, int row, qint32 volumeId);

    void loadData(LoadMoreCompletion completion, bool isUp);
    void loadMoreData(LoadMoreCompletion completion, bool isUp);
    void getDataListFromServer(bool showMessage, LoadMoreCompletion completion, bool isUp);

    qint32 novelId() const { return m_novel.novelId(); }
    const QVariantList &directory() const;
    ZRBaseRefreshTableView *tableView() const { return m_tableView; }
    platform::Button *footerBtn() const { return m_footerBtn; }
    EditVolumeNameViewController *volumeEditor() const { return m_volumeEditor; }
    EditChapterContentViewController *chapterEditor() const { return m_chapterEditor; }

    void ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp) override;
    void EditChapterSectionFooterViewAddChapter(int section) override;
    void EditChapterSectionHeadTableViewCellDidSelect(int section) override;
    void EditVolumeNameViewControllerDelegateBtnPress(const QString &name, int buttonTag, int section,
                                                      qint32 volumeId) override;
    void EditVolumeNameViewControllerDelegateKeyboardShowOrHide(bool show) override;
    void editChapterContentViewControllerBtnPress(const QVariantMap &chapter, int buttonTag, int section, int row) override;
    void editChapterContentViewControllerDelegateKeyboardShowOrHide(bool show) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    class Table;
    friend class Table;
    QVariantList &dirs();
    qint32 volumeIdOf(int section) const;
    QString volumeTitleOf(int section) const;
    void writeCache();
    void closePopup();
    // After a save: the change kept, the popup closed, the tip, the list drawn again; a
    // save the list cannot place without the service's ids reloads the directory.
    void afterSave(int update);
    void layoutTab();
    // Keeping its origin; the rest is the popup layout's.
    void resizeChapterEditor(int orientation, bool keyboard);
    void sessionChanged();

    BookLibNovelDetail m_novel;
    std::unique_ptr<Table> m_table;
    QPointer<ZRBaseRefreshTableView> m_tableView;
    platform::View *m_footerBar = nullptr;
    platform::Button *m_footerBtn = nullptr;
    QPointer<platform::ViewController> m_fromVC;
    QPointer<EditVolumeNameViewController> m_volumeEditor;
    QPointer<EditChapterContentViewController> m_chapterEditor;
    platform::reactive::Disposable m_loadDisposable;
    quint64 m_generation = 0;
    QSizeF m_laidOutSize;
};
