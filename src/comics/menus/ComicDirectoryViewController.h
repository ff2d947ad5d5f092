#pragma once
// The chapter directory the comic reader's menu pushes: every chapter of the open comic
// as a grid of tiles under a header with the count, the last update and the order
// toggle; the chapter of the last visit is marked. A chosen chapter passes the network
// question, becomes the reading position at its first picture, and the page returns to
// the reader, which redraws. Pull-to-refresh asks for a fresh list; one that fails or
// holds no chapters ends with the service's message. Opened by name.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class ComicDirectoryViewModel;
class ComicsDetailModel;
class ComicsReaderViewModel;
class QKCollectionView;
namespace platform {
class Button;
class Label;
} // namespace platform

class ComicDirctoryCollectionReusableViewDelegate {
public:
    virtual ~ComicDirctoryCollectionReusableViewDelegate() = default;
    virtual void comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc) = 0;
};

class ComicDirctoryCollectionReusableView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    explicit ComicDirctoryCollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    void conifgCellData(const QString &title, qint64 totalChaps, const QString &timeLabelText);
    // Shows the order `isDesc` stands for without telling the delegate.
    void setIsDesc(bool isDesc);
    void setOrderStatusController();
    void myBtnPress();
    void setDelegate(ComicDirctoryCollectionReusableViewDelegate *delegate) { m_delegate = delegate; }

    bool isDesc() const { return m_isDesc; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *descLabel() const { return m_descLabel; }
    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::Button *orderButton() const { return m_orderButton; }

protected:
    void layoutSubviews() override;

private:
    bool m_isDesc = true;
    platform::Label *m_titleLabel;
    platform::Label *m_timeLabel;
    platform::Label *m_descLabel;
    platform::Label *m_iconLabel;
    platform::Button *m_orderButton;
    ComicDirctoryCollectionReusableViewDelegate *m_delegate = nullptr;
};

class ComicDirectoryViewController : public ZRBaseViewController,
                                     public platform::CollectionViewDataSource,
                                     public platform::CollectionViewDelegateFlowLayout,
                                     public ComicDirctoryCollectionReusableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kLineHeight = 40;

    // The opener's arguments: "comic" (the record's json), "comicId", "comicName", "readerViewModel".
    static ComicDirectoryViewController *instanceWithArguments(const QVariantMap &arguments);
    ComicDirectoryViewController(std::shared_ptr<ComicsDetailModel> detailModel,
                                 std::shared_ptr<ComicsReaderViewModel> readerViewModel);
    ~ComicDirectoryViewController() override;

    // The grid's last footer fills what the rows leave of the screen, at least 10.
    static qreal sectionFooterHeight(qint64 chapterCount, int colCount, qreal screenHeight);

    ComicDirectoryViewModel *viewModel() const { return m_viewModel.get(); }
    QKCollectionView *collectionView() const;
    ComicDirctoryCollectionReusableView *headerView() const { return m_headerView.data(); }
    int colCount() const { return m_colCount; }
    QVariantMap curChaperDict() const { return m_curChaperDict; }

    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView,
                                           platform::CollectionViewLayout *layout, int section) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView,
                                           platform::CollectionViewLayout *layout, int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    void comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc) override;

    void showNetworkAlertView();
    void openChapter();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void initSingal();

    std::shared_ptr<ComicsDetailModel> m_detailModel;
    std::shared_ptr<ComicsReaderViewModel> m_readerViewModel;
    std::unique_ptr<ComicDirectoryViewModel> m_viewModel;
    QPointer<QKCollectionView> m_collectionView;
    QPointer<ComicDirctoryCollectionReusableView> m_headerView;
    int m_colCount = 4;
    bool m_pulling = false;
    QVariantMap m_curChaperDict;
    QList<platform::reactive::Disposable> m_subscriptions;
};
