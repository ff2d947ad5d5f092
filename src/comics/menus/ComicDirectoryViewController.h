#pragma once
// The chapter directory the comic reader's menu pushes: every chapter of the open comic
// as a grid of tiles under a header with the count, the last update and the order
// toggle; the chapter of the last visit is marked. A chosen chapter passes the network
// question, becomes the reading position at its first picture, and the page returns to
// the reader, which redraws. Pull-to-refresh asks for a fresh list; one that fails or
// holds no chapters ends with the service's message. Opened by name.

#include "comics/detail/screens/ComicChapterGrid.h"

#include <QVariantMap>

#include <memory>

class ComicDirectoryViewModel;
class ComicsReaderViewModel;

class ComicDirectoryViewController : public ComicChapterGrid {
    Q_OBJECT
public:
    // The opener's arguments: "comic" (the record's json), "comicId", "comicName", "readerViewModel".
    static ComicDirectoryViewController *instanceWithArguments(const QVariantMap &arguments);
    ComicDirectoryViewController(std::shared_ptr<ComicsDetailModel> detailModel,
                                 std::shared_ptr<ComicsReaderViewModel> readerViewModel);
    ~ComicDirectoryViewController() override;

    ComicDirectoryViewModel *viewModel() const { return m_viewModel.get(); }
    QVariantMap curChaperDict() const { return m_curChaperDict; }

    void comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc) override;

    void showNetworkAlertView();
    void openChapter();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    int chapterCount() const override;
    void configureTile(platform::CollectionViewCell *cell, int row) override;
    void tappedTile(int row) override;
    void pulled() override;
    bool headerIsDesc() const override;

private:
    void initSingal();

    std::shared_ptr<ComicsReaderViewModel> m_readerViewModel;
    std::unique_ptr<ComicDirectoryViewModel> m_viewModel;
    QVariantMap m_curChaperDict;
};
