#pragma once
// The page that picks chapters of one comic for offline reading: every chapter as a
// tile (the chapter read last marked, picked ones blue), "全选" and "下载" in the bar at
// the foot, and in the navigation bar the count of this comic's pictures still waiting,
// which leads to the comic's downloaded chapters. "下载" queues the picked chapters'
// pictures and says "已加入下载队列" whatever it queued. Opened by name from the comic
// page and the reader's menu.

#include "comics/download/ComicChapterGridPage.h"

class ComicDownloadViewModel;
class DirBottomOprateViewModel;
namespace platform {
class Button;
class Label;
} // namespace platform

class ComicDownloadViewController : public ComicChapterGridPage {
    Q_OBJECT
public:
    // The opener's arguments: "comic" (the record's json) or "comicId" and "comicName".
    static ComicDownloadViewController *instanceWithArguments(const QVariantMap &arguments);
    explicit ComicDownloadViewController(std::shared_ptr<ComicsDetailModel> detailModel);
    ~ComicDownloadViewController() override;

    ComicDownloadViewModel *viewModel() const { return m_viewModel.get(); }
    platform::Label *downloadCountLabel() const { return m_downloadCountLabel; }
    platform::Label *downloadTitleLabel() const { return m_downloadTitleLabel; }
    platform::Button *downloadDetailButton() const { return m_downloadDetailButton; }

    void clickSelectAllChaps();
    void clickDownload();
    void openDownloadDetailViewController();
    void comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    int chapterCount() const override;
    void configureTile(platform::CollectionViewCell *cell, int row) override;
    void tappedTile(int row) override;
    void pulled() override;
    bool headerIsDesc() const override;

private:
    void buildNavControl();
    void initSingal();

    std::unique_ptr<ComicDownloadViewModel> m_viewModel;
    std::unique_ptr<DirBottomOprateViewModel> m_bottomViewModel;
    platform::Label *m_downloadCountLabel = nullptr;
    platform::Label *m_downloadTitleLabel = nullptr;
    platform::Label *m_downloadIconLabel = nullptr;
    platform::Button *m_downloadDetailButton = nullptr;
};
