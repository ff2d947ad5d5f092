#pragma once
// Page 1 ("最新") of the tablet store front: the most recently updated novels in a grid
// of two columns, 20 a page, with pull-to-refresh; the next page is asked for when a
// card within 10 of the end is about to show. It loads (cache first) each time the root
// activates it.

#include "library/tablet/LibNovelListPage.h"

#include <memory>

class LibNewestContentViewModel;

class LibNewestContentView : public LibNovelListPage {
    Q_OBJECT
public:
    static constexpr qreal kFooterHeight = 39;

    explicit LibNewestContentView(QWidget *parent = nullptr);
    ~LibNewestContentView() override;

    LibNewestContentViewModel *viewModel() const { return m_viewModel.get(); }

    void relaodDataWhenChangeToVisible() override;
    void resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size) override;

    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    QVariantList novels() const override;
    void refreshNovels() override;
    void cardWillShow(int item, qint64 count) override;

    std::unique_ptr<LibNewestContentViewModel> m_viewModel;
};
