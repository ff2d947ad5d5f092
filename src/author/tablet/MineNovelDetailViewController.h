#pragma once
// The tablet page of one of the author's novels, laid over the Mine page for a row of
// the author's list: three tabs in one content area, "编辑资料" (the data tab, built
// here), "编辑章节" and "管理评论" (made by the hub under their class names; a tab nobody
// makes shows an empty page). The page saves the data tab's flags and introduction,
// runs the cover choice (source sheet, picker, cover editor over the picker), posts
// "EditNovelDataSuccueNoitfication" after a saved edit and applies it to its record.

#include "author/tablet/MineNovelCoverFlow.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "library/records/BookLibNovel.h"
#include "platform/reactive/Signal.h"
#include "shell/HubPanelHost.h"

#include <QPointer>

#include <array>
#include <functional>

class MineNovelEditDataView;
namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class MineNovelDetailViewController : public ZRBaseViewController, public ZRSegmentViewDelegate, public TurningPanel {
    Q_OBJECT
public:
    // The second and third tabs (HubScreenNames::tabletChapterTab, tabletCommentTab) are
    // made by the hub with the arguments
    // "novelId" (the novel's id), "novel" (its dictionary) and "host" (this page, a
    // QObject), and shows in the content area below the tab bar.
    enum Tab { DataTab = 0, ChapterTab = 1, CommentTab = 2 };
    static constexpr qreal kPanelWidth = 700;
    // The status bar's band, then the head and the tab bar (44 each) above the tabs.
    static constexpr qreal kStatusBand = 20;
    static constexpr qreal kTabTop = kStatusBand + 88;

    // The page of that novel dictionary.
    static MineNovelDetailViewController *initWithParam(const QVariantMap &novel);
    explicit MineNovelDetailViewController(QObject *parent = nullptr);
    ~MineNovelDetailViewController() override;

    // Asked when the page is to close; the owner takes it away.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    void closeBtnPress();
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void handleEditNovelSuccueNotifiction(const QVariantMap &edit);
    void saveData(qint64 novelId, bool finish, bool allowDown, const QString &intro);
    void chosePhoto();
    // Orientation codes of platform::Screen.
    void reLayoutAllViews(int orientation) override;

    const BookLibNovelDetail &bookLibNovel() const { return m_bookLibNovel; }
    qint64 selectType() const { return m_selectType; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *closeBtn() const { return m_closeBtn; }
    platform::View *showContentView() const { return m_showContentView; }
    ZRSegmentView *headSegmentView() const { return m_headSegmentView; }
    MineNovelEditDataView *mineNovelEditDataView() const { return m_mineNovelEditDataView; }
    // The tab's view in the content area; null before its first showing.
    platform::View *tabView(Tab tab) const { return m_tabViews[tab]; }
    platform::ImagePickerController *picker() const { return m_coverFlow->picker(); }
    MineNovelEditCoverViewController *coverEditor() const { return m_coverFlow->coverEditor(); }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void createHeadNavBar();
    void openTab(Tab tab);
    platform::View *makeNamedTab(const QString &name);
    void layoutAllSubviews();
    void saveFailed();
    QVariantMap dictionary();

    BookLibNovelDetail m_bookLibNovel;
    std::function<void()> m_closeHandler;
    qint64 m_selectType = DataTab;
    MineNovelEditDataView *m_mineNovelEditDataView = nullptr;
    std::array<QPointer<platform::View>, 3> m_tabViews;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_closeBtn = nullptr;
    platform::View *m_showContentView = nullptr;
    platform::View *m_headView = nullptr;
    platform::Button *m_spaceButton = nullptr;
    platform::View *m_segmentBGView = nullptr;
    ZRSegmentView *m_headSegmentView = nullptr;
    MineNovelCoverFlow *m_coverFlow;
    QList<platform::reactive::Disposable> m_saveDisposables;
    quint64 m_generation = 0;
};
