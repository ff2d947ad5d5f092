#pragma once
// The detail page's action row: favourite, like, bounty, monthly ticket and score (only
// favourite, like and score for a novel of an unregistered author), a plus label that
// rises over the like button after a like succeeded, and under the strip the entry to
// the novel's audio edition when it has one. What a tap leads to is the page's.

#include "platform/CollectionView.h"
#include "platform/TableViewCell.h"
#include "platform/reactive/Disposable.h"

#include <functional>
#include <memory>

class NovelDetailActionCollectionViewCell;
class NovelDetailViewModel;
namespace platform {
class Label;
}

class NovelDetailActionTableViewCell : public platform::TableViewCell,
                                       public platform::CollectionViewDataSource,
                                       public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailActionTableViewCell");
    static constexpr qreal kStripHeight = 64;

    explicit NovelDetailActionTableViewCell(QWidget *parent = nullptr);
    ~NovelDetailActionTableViewCell() override;

    // Only the first call binds and subscribes.
    void bind(const std::shared_ptr<NovelDetailViewModel> &viewModel);
    void reloadData();
    void setTapCellHandel(std::function<void(NovelDetailActionCollectionViewCell *)> handle)
    {
        m_tapCellHandel = std::move(handle);
    }
    void doPlusAnimator(qint64 column);
    void tapAudioEnter();

    platform::CollectionView *actionCollectionView() const { return m_actionCollectionView; }
    platform::View *audioEnterView() const { return m_audioEnterView; }
    platform::Label *plusLabel() const { return m_plusLabel; }
    bool isAnimator() const { return m_isAnimator; }
    NovelDetailActionCollectionViewCell *currentActionCell() const;

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    int columns() const;

    std::shared_ptr<NovelDetailViewModel> m_viewModel;
    platform::CollectionView *m_actionCollectionView;
    platform::View *m_audioEnterView;
    platform::Label *m_audioIconLabel;
    platform::Label *m_audioTipsLabel;
    platform::Label *m_audioUpdateTimeLabel;
    platform::Label *m_audioCountLabel;
    platform::Label *m_plusLabel;
    QPointer<NovelDetailActionCollectionViewCell> m_currentActionCell;
    bool m_isAnimator = false;
    std::function<void(NovelDetailActionCollectionViewCell *)> m_tapCellHandel;
    platform::reactive::Disposable m_markSubscription;
    platform::reactive::Disposable m_countUpSubscription;
};
