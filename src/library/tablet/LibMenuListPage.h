#pragma once
// A page of the tablet store front with a 250-point menu on the left and, on the right,
// a tab bar over the chosen entry's novels (the rankings, the Japanese light novels,
// the categories). The page hands its menu list to `setMenuList`. The tab bar is built
// as wide as the screen less the menu and 30 points; when the page is shown and after
// each size change it takes the new width less the menu.

#include "foundation/bars/ZRSegmentView.h"
#include "library/tablet/LibNovelListPage.h"

class LibMenuListPage : public LibNovelListPage, public ZRSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kMenuWidth = 250;
    static constexpr qreal kTabBarHeight = 44;

    ZRSegmentView *headSegmentView() const { return m_headSegmentView; }
    platform::View *rightHeaderBGView() const { return m_rightHeaderBGView; }

    void resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size) override;

protected:
    // `tabs`: the tab bar's texts as shown at first.
    LibMenuListPage(const QString &cellIdentifier, const QStringList &tabs, QWidget *parent);

    platform::View *rightView() const { return m_rightView; }
    // The menu's list, laid over the whole menu.
    void setMenuList(platform::View *list);
    // Whether the chosen entry shows its tab bar; the novels take its place when not.
    virtual bool showsTabBar() const { return true; }
    void layoutSubviews() override;

private:
    void createHeadNavBar(const QStringList &tabs);

    platform::View *m_leftView;
    platform::View *m_menuList = nullptr;
    platform::View *m_rightView;
    platform::View *m_rightHeaderBGView;
    ZRSegmentView *m_headSegmentView = nullptr;
};
