#pragma once
// The composer's emoticon panel: the 67 emoticons in pages of a grid, with a page
// indicator under them. A tap appends the emoticon's code to the composer's text and
// leaves the panel open for further picks.

#include "comments/phone/EmoticonGrid.h"

class PublicDynamicViewModel;

class PublicDynamicFacialView : public EmoticonGrid {
    Q_OBJECT
public:
    // The model is not owned.
    explicit PublicDynamicFacialView(PublicDynamicViewModel *viewModel, QWidget *parent = nullptr);

    platform::CollectionView *iconCollectionView() const { return grid(); }
    // Follows the grid's content and offset.
    void updatePageControl();

protected:
    void pick(const QString &code) override;
    void gridLaidOut() override { updatePageControl(); }
    void gridScrolled() override { updatePageControl(); }

private:
    PublicDynamicViewModel *m_viewModel;
};
