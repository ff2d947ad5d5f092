#pragma once
// Page 0 ("推荐") of the tablet store front: in one vertical list, the banner carousel
// of the top-push novels, then three grids of covers (hot push, new push, special push)
// each under its title, with pull-to-refresh. It loads its data as soon as it exists.
// A cover or a banner page reports its novel to the store-front root.

#include "library/tablet/LibCommentCollectionReusableView.h"
#include "library/tablet/LibContentPage.h"
#include "platform/CollectionView.h"

#include <QPointer>

#include <memory>

class LibCommendContentViewModel;
class QKCollectionView;

class LibCommendContentViewDelegate {
public:
    virtual ~LibCommendContentViewDelegate() = default;
    // A web address of the special block's extra banner entries.
    virtual void LibCommendContentViewHomePushTagDelegate(const QString &url) = 0;
};

class LibCommendContentView : public LibContentPage,
                              public platform::CollectionViewDataSource,
                              public platform::CollectionViewDelegateFlowLayout,
                              public LibCommentCollectionReusableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kCarouselHeight = 180;

    explicit LibCommendContentView(QWidget *parent = nullptr);
    ~LibCommendContentView() override;

    LibCommendContentViewModel *viewModel() const { return m_viewModel.get(); }
    QKCollectionView *collectionView() const { return m_collectionView; }
    LibCommentCollectionReusableView *carousel() const;
    void setCommendDelegate(LibCommendContentViewDelegate *delegate) { m_commendDelegate = delegate; }

    void relaodDataWhenChangeToVisible() override;
    void resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size) override;

    // The cover size of a grid section for the screen.
    static QSizeF itemSizeFor(int section, qreal screenWidth, bool landscape);

    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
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
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    void libCommentCollectionReusableViewTap(LibCommentCollectionReusableView *view, qint64 tapIndex, qint64 type) override;

protected:
    void layoutSubviews() override;

private:
    QVariantList listOfSection(int section) const;

    std::unique_ptr<LibCommendContentViewModel> m_viewModel;
    QKCollectionView *m_collectionView;
    LibCommendContentViewDelegate *m_commendDelegate = nullptr;
};
