#pragma once
// What the recommend and selection pages share: a white collection of sections under
// the carousel header, title headers 35 high, footers (10 high, grey; the last one 44
// high, white), the loading HUD until the first answer, pull-to-refresh, and the
// carousel turned every 5 seconds on the main clock while the page is on screen.
// Each page names its sections, cells and taps.

#include "library/phone/LibrarySinglePagerViewController.h"
#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <functional>

class QKCollectionView;
#include "library/phone/TopPushCollectionReusableView.h"

class CommendCollectionPage : public LibrarySinglePagerViewController,
                              public platform::CollectionViewDataSource,
                              public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr double kFlipSeconds = 5.0;

    ~CommendCollectionPage() override;

    QKCollectionView *collectionView() const { return m_collectionView; }
    TopPushCollectionReusableView *topPushCollectionReusableView() const { return m_topPush; }
    bool isTimerRunning() const { return m_timerRunning; }
    // The timer's action.
    void doFlip();

    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;

    // Tile sizes: (W - 50) / columns wide, 85/68 of that high plus room for the title.
    static QSizeF tileSize(int columns, qreal titleRoom);
    static qreal carouselHeight();

protected:
    CommendCollectionPage(QString analyticsPageName, QString carouselIdentifier);

    virtual int sectionCount() const = 0;
    virtual int itemCount(int section) const = 0;
    virtual QSizeF itemSize(int section) const = 0;
    virtual QString sectionTitle(int section) const = 0;
    // The "更多" action of a section; none hides the button.
    virtual std::function<void()> moreAction(int section)
    {
        Q_UNUSED(section)
        return {};
    }
    virtual void bindCarousel(TopPushCollectionReusableView *header) = 0;
    virtual void openComic(qint64 comicId) = 0;
    virtual bool nothingToShow() const = 0;
    virtual void reloadFromNetwork() = 0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // What each reload value does after the HUD and the refresh have ended.
    void endLoadingIndicators();

private:
    void scheduleFlip(quint64 generation);
    void stopTimer();

    QString m_analyticsPageName;
    QString m_carouselIdentifier;
    QKCollectionView *m_collectionView = nullptr;
    QPointer<TopPushCollectionReusableView> m_topPush;
    bool m_timerRunning = false;
    quint64 m_timerGeneration = 0;
};
