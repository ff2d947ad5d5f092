#pragma once
// What the comic reader draws over its pages while its menu is open: the top bar, the
// bottom bar, one board on the bottom bar (progress by default, brightness while that
// toggle is on) and a clear centre that closes the menu when tapped. It turns the bars'
// signals into calls on the reader state and pushes the chapter directory, the comment
// list and the download choice by name. Made anew each time the menu opens. Main thread.

#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QVariantMap>

#include <memory>

namespace platform {
class View;
}
class ComicDetailCommentViewModel;
class ComicPercentMenuViewModel;
class ComicReaderBottomActionMenuView;
class ComicReaderTopActionMenuView;
class ComicsReaderViewModel;

class ComicReaderMenuViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr qreal kTopBarHeight = 64;
    static constexpr qreal kBottomBarHeight = 44;

    static ComicReaderMenuViewController *instanceWithViewModel(std::shared_ptr<ComicsReaderViewModel> viewModel);
    explicit ComicReaderMenuViewController(std::shared_ptr<ComicsReaderViewModel> viewModel);
    ~ComicReaderMenuViewController() override;

    const std::shared_ptr<ComicsReaderViewModel> &readerViewModel() const { return m_readerViewModel; }
    ComicReaderTopActionMenuView *topActionMenuView() const { return m_topActionMenuView; }
    ComicReaderBottomActionMenuView *bottomActionMenuView() const { return m_bottomActionMenuView; }
    platform::View *centerView() const { return m_centerView; }
    platform::View *bottonActionBoardView() const { return m_bottonActionBoardView; }
    ComicPercentMenuViewModel *percentMenuViewModel() const { return m_percentMenuViewModel.get(); }

    void openCategory();
    void openComment();
    void shareComic();
    void openDownload();
    void showBrightView();
    void loadPercentMenuView();
    void removeBottonActionBoardView();
    void tapView();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void subscribeToBars();
    void pushNamed(const QString &name, const QVariantMap &arguments);
    QVariantMap comicArguments() const;

    std::shared_ptr<ComicsReaderViewModel> m_readerViewModel;
    ComicReaderTopActionMenuView *m_topActionMenuView = nullptr;
    ComicReaderBottomActionMenuView *m_bottomActionMenuView = nullptr;
    platform::View *m_centerView = nullptr;
    platform::View *m_bottonActionBoardView = nullptr;
    std::shared_ptr<ComicPercentMenuViewModel> m_percentMenuViewModel;
    std::shared_ptr<ComicDetailCommentViewModel> m_comicDetailCommentViewModel;
    platform::reactive::Disposable m_percentReloads;
};
