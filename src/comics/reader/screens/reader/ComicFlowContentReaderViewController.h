#pragma once
// The vertical flow: one strip of pictures, a section per chapter of the flow model's
// window, pictures edge to edge at the reader's width and as high as their addresses
// announce, zoomed from 1x to 2x by a double tap. The picture under the centre of the
// screen is the reading position: a change of chapter while dragging and every stop of
// the strip store it, a stop also reports it, and nearing the window's edge moves the
// window. Previous and next (taps, keys, auto page-turning) scroll about one screen; at
// the comic's ends they show the end tips, and auto page-turning stops there.
//
// Pictures are decoded at the size they are shown (ComicPictureDecoder), the visible
// ones first; after each stop the two pictures past the last visible one are fetched
// and decoded too, and when a drag begins or the strip stops, the pictures on the
// device a little above and below the screen are decoded ahead, so that they are ready
// when they scroll in. Until the picture at the stored position is shown, the loading
// overlay covers the strip.

#include "comics/reader/screens/reader/ComicLoadingOverlay.h"
#include "comics/reader/screens/reader/ComicPageMode.h"
#include "platform/ClockTimer.h"
#include "platform/CollectionView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QMutex>

#include <memory>
#include <optional>

class ComicReaderCollectionViewCell;
class ComicReaderFooterView;
class ComicsReaderViewModel;

class ComicFlowContentReaderViewController : public platform::ViewController,
                                             public ComicPageMode,
                                             public platform::CollectionViewDataSource,
                                             public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr double kMinScale = 1;
    static constexpr double kMaxScale = 2;
    // How much of the screen a previous or next request scrolls.
    static constexpr double kPageStep = 0.9;
    // How far above and below the screen pictures on the device are decoded ahead, in
    // screens.
    static constexpr double kDecodeAbove = 0.5;
    static constexpr double kDecodeBelow = 2;

    static ComicFlowContentReaderViewController *instanceWithViewModel(std::shared_ptr<ComicsReaderViewModel> model);
    explicit ComicFlowContentReaderViewController(std::shared_ptr<ComicsReaderViewModel> model);
    ~ComicFlowContentReaderViewController() override;

    ComicsReaderViewModel &readerViewModel() const { return *m_readerViewModel; }
    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::CollectionView *collectionView() const { return m_collectionView; }
    ComicReaderFooterView *footer() const { return m_footer; }
    const ComicLoadingOverlay &loading() const { return m_loading; }
    double scale() const { return m_scale; }
    std::optional<platform::IndexPath> indexPath() const;

    // A cell's height for a picture address at width `width` (before the zoom): as the
    // address announces, else `fallback`.
    static qreal cellHeight(const QString &url, qreal width, qreal fallback);

    void reSetCollectionViewFrame();
    void reload();
    void pagingNext();
    void pagingPrev();
    void doubleTapAt(QPointF point) override;
    void setScale(double scale);
    // The picture under the centre of the screen, if any.
    std::optional<platform::IndexPath> itemUnderCentre() const;

    // Data source and delegate.
    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void reloadRequested();
    void dragBegan();
    void dragEnded(bool willDecelerate);
    void scrollStopped();
    void moveWindow();
    void scrollToIndexPath(const platform::IndexPath &path);
    void scrollBy(qreal dy);
    void showEndTips(bool forward);
    void updateFooter();
    void updateTime();
    void checkCanRemoveLoadingView();
    // Whether the picture at the reading position is on the device.
    bool shownPictureIsHere() const;
    void loadImageForVisibleCells(bool prefetch);
    void loadCellImage(ComicReaderCollectionViewCell *cell, const platform::IndexPath &path);
    void prefetchAfter(const platform::IndexPath &last);
    void prefetchPicture(qint64 section, int row);
    void decodeAhead();
    // The file of the picture at `path` when it is on the device, else null.
    QString pictureFile(const platform::IndexPath &path) const;
    QSize pixelsFor(const platform::IndexPath &path) const;
    QString pictureUrl(const platform::IndexPath &path) const;
    void setIndexPath(const std::optional<platform::IndexPath> &path);
    void pictureArrived(const QVariantMap &userInfo);

    std::shared_ptr<ComicsReaderViewModel> m_readerViewModel;
    platform::ScrollView *m_scrollView = nullptr;
    platform::CollectionView *m_collectionView = nullptr;
    ComicReaderFooterView *m_footer = nullptr;
    platform::ClockTimer m_timer;
    mutable QMutex m_indexPathLock;
    std::optional<platform::IndexPath> m_indexPath;
    bool m_needScroll = true;
    bool m_upNeedScroll = true;
    double m_scale = 1;
    QPointF m_zoomPoint;
    QSizeF m_laidOutSize;
    // Where the strip stood at the last decoding ahead.
    qreal m_decodedAheadAt = 0;
    ComicLoadingOverlay m_loading{this};
    QList<platform::reactive::Disposable> m_bindings;
};
