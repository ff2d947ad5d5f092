#pragma once
// The paged grid of the 67 emoticons in number order with a row of page dots under it,
// as the comment forms and the composer show it. A tap hands the emoticon's code on and
// leaves the grid open for further picks; each user says where the code goes and when
// the dots follow the grid.

#include "platform/CollectionView.h"
#include "platform/View.h"

#include <QColor>

class QKGrilCollectionViewPagerLayout;

class EmoticonGrid : public platform::View,
                     private platform::CollectionViewDataSource,
                     private platform::CollectionViewDelegate {
    Q_OBJECT
public:
    struct Look {
        qreal itemSide;
        // The band under the grid that holds the dots.
        qreal dotsHeight;
        qreal dot;
        qreal dotGap;
        QColor currentDot;
        QColor otherDot;
        QColor background;
    };

    QKGrilCollectionViewPagerLayout *layout() const;
    int numberOfPages() const { return m_pages; }
    int currentPage() const { return m_currentPage; }

protected:
    EmoticonGrid(const Look &look, QWidget *parent);

    platform::CollectionView *grid() const { return m_grid; }
    // Lays the grid out for its bounds; the content's width over the grid's (0 for a
    // grid without width).
    qreal preparePages();
    // The page the grid's offset stands on.
    int pageAtOffset() const;
    void setPages(int pages, int current);

    // An emoticon's code was picked.
    virtual void pick(const QString &code) = 0;
    // The grid was laid out for its frame; it scrolled.
    virtual void gridLaidOut() = 0;
    virtual void gridScrolled() = 0;

    void layoutSubviews() override;
    void drawContent(QPainter &painter) override;

private:
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

    Look m_look;
    platform::CollectionView *m_grid;
    int m_pages = 0;
    int m_currentPage = 0;
};
