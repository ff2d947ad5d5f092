#pragma once
// The carousel heading the recommend and selection pages: a horizontally paging strip
// of pictures with a row of dots. On the recommend page (content type 1) it shows the
// top-push novels and then the banners; on the selection page (2) the VIP banners. The
// owning page turns it with flipNext() and gets a tapped item's novel, album or comic id
// or web address through one of four handlers.

#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <functional>
#include <memory>

class LibraryCommendPagerViewModel;
class LibrarySelectionCommendPagerViewModel;
class PageDotsView;
namespace platform {
class ImageView;
}

// One banner of the strip: its picture over the whole cell, kept in proportion.
class TopPushHomePushCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit TopPushHomePushCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::ImageView *bookCover() const { return m_bookCover; }
    QString link() const { return m_link; }
    QString type() const { return m_type; }

    void fillDate(const QVariantMap &banner);
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_bookCover;
    QString m_link;
    QString m_type;
};

class TopPushCollectionReusableView : public platform::CollectionReusableView,
                                      public platform::CollectionViewDataSource,
                                      public platform::CollectionViewDelegate {
    Q_OBJECT
public:
    enum ContentType : qint64 { Unbound = 0, Recommend = 1, Selection = 2 };
    // What a tap on a banner does.
    enum class BannerAction { None, Novel, Album, Comic, WebPage };

    explicit TopPushCollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~TopPushCollectionReusableView() override;

    void bindViewModel(const std::shared_ptr<LibraryCommendPagerViewModel> &viewModel);
    void bindSelectionViewModel(const std::shared_ptr<LibrarySelectionCommendPagerViewModel> &viewModel);
    // One item on, wrapping to the first; nothing without items.
    void flipNext();

    qint64 contentType() const { return m_contentType; }
    platform::CollectionView *collectionView() const { return m_collectionView; }
    PageDotsView *pageControl() const { return m_pageControl; }
    // The strip's items in order: top-push novels, then banners.
    QVariantList items() const;

    std::function<void(qint64 novelId)> openNovelBlock;
    std::function<void(const QString &address)> openLinkUrlBlock;
    std::function<void(qint64 albumId)> openAlbumlBlock;
    std::function<void(qint64 comicId)> openComiclBlock;

    // A banner's kind read by the page it is on: "iosweb" opens web pages unless top-push
    // novels lead the strip, where only "web" does.
    static BannerAction bannerAction(const QString &type, qint64 contentType, bool hasTopPushNovels);

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    QVariantList topPushNovels() const;
    QVariantList banners() const;
    void reloadStrip();
    void followReloads(const platform::reactive::Disposable &subscription);
    void settlePage();

    platform::CollectionView *m_collectionView;
    PageDotsView *m_pageControl;
    std::shared_ptr<LibraryCommendPagerViewModel> m_libraryCommendPagerViewModel;
    std::shared_ptr<LibrarySelectionCommendPagerViewModel> m_librarySelectionCommendPagerViewModel;
    qint64 m_contentType = Unbound;
    platform::reactive::Disposable m_subscription;
};
