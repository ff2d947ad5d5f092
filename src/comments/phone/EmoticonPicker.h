#pragma once
// The paged emoticon grid of the short comment and reply forms: the 67 emoticons in
// number order, and a page control under them. A tap appends the emoticon's code to the
// end of the text field it writes into, wherever the caret stands, and leaves the grid
// open for further picks.

#include "platform/CollectionView.h"
#include "platform/View.h"

#include <QPointer>

#include "platform/TextField.h"

class QKGrilCollectionViewPagerLayout;

class EmoticonPicker : public platform::View,
                       private platform::CollectionViewDataSource,
                       private platform::CollectionViewDelegate {
    Q_OBJECT
public:
    explicit EmoticonPicker(QWidget *parent = nullptr);

    // Where the codes go; not owned.
    void setTextField(platform::TextField *field) { m_field = field; }

    platform::CollectionView *collectionView() const { return m_grid; }
    QKGrilCollectionViewPagerLayout *layout() const;
    int numberOfPages() const { return m_pages; }
    int currentPage() const { return m_currentPage; }
    // Sets the page count from the grid's content; the form calls it once shown.
    void updatePageCount();
    // Follows the grid's offset.
    void animationCommplate();

protected:
    void layoutSubviews() override;
    void drawContent(QPainter &painter) override;

private:
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

    platform::CollectionView *m_grid;
    QPointer<platform::TextField> m_field;
    int m_pages = 0;
    int m_currentPage = 0;
};
