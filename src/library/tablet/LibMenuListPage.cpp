#include "library/tablet/LibMenuListPage.h"

#include "foundation/lists/QKCollectionView.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"

#include <algorithm>

namespace {

const QColor kMenuBackground(66, 58, 57);

} // namespace

LibMenuListPage::LibMenuListPage(const QString &cellIdentifier, const QStringList &tabs, QWidget *parent)
    : LibNovelListPage(cellIdentifier, 35, parent),
      m_leftView(new platform::View),
      m_rightView(new platform::View),
      m_rightHeaderBGView(new platform::View)
{
    setBackgroundColor(Palette::screenGrey);
    m_leftView->setBackgroundColor(kMenuBackground);
    m_rightHeaderBGView->setBackgroundColor(Qt::white);
    m_rightView->addSubview(m_rightHeaderBGView);
    m_rightView->addSubview(collectionView());
    addSubview(m_leftView);
    addSubview(m_rightView);
    createHeadNavBar(tabs);
}

void LibMenuListPage::setMenuList(platform::View *list)
{
    m_menuList = list;
    m_leftView->addSubview(list);
}

void LibMenuListPage::createHeadNavBar(const QStringList &tabs)
{
    const qreal width = screenWidth() - kMenuWidth - 30;
    m_headSegmentView = ZRSegmentView::scrollWithFrame(QRectF(10, 0, width, kTabBarHeight), {}, tabs);
    m_headSegmentView->setSelectBtnIndex(0);
    m_headSegmentView->setDelegate(this);
    const QColor grey = QColor::fromRgbF(0.8, 0.8, 0.8);
    m_headSegmentView->setXl_splitColor(grey);
    m_headSegmentView->setXl_bottomSliderColor(grey);
    m_headSegmentView->setXl_sliderColor(Palette::brandRed);
    m_headSegmentView->setXl_buttonColorSelected(Palette::brandRed);
    m_headSegmentView->setXl_buttonColorNormal(Qt::black);
    m_headSegmentView->setXl_buttonFont(16);
    m_headSegmentView->setXl_splitWidth(hairline());
    m_headSegmentView->setXl_bottonLineHeight(hairline());
    m_headSegmentView->setXl_splitHeight(14);
    m_headSegmentView->addAll();
    m_rightHeaderBGView->addSubview(m_headSegmentView);
}

void LibMenuListPage::layoutSubviews()
{
    const QRectF b = bounds();
    m_leftView->setFrame(QRectF(0, 0, kMenuWidth, b.height()));
    if (m_menuList)
        m_menuList->setFrame(m_leftView->bounds());
    m_rightView->setFrame(QRectF(kMenuWidth, 0, std::max<qreal>(0, b.width() - kMenuWidth), b.height()));
    const qreal rightWidth = m_rightView->frame().width();
    m_rightHeaderBGView->setFrame(QRectF(0, 0, rightWidth, kTabBarHeight));
    m_rightHeaderBGView->setVisible(showsTabBar());
    const qreal top = showsTabBar() ? kTabBarHeight : 0;
    collectionView()->setFrame(QRectF(0, top, rightWidth, std::max<qreal>(0, b.height() - top)));
}

void LibMenuListPage::resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size)
{
    rememberScreen(orientation, size);
    QRectF bar = m_headSegmentView->frame();
    bar.setWidth(std::max<qreal>(0, size.width() - kMenuWidth));
    const bool resized = bar.size() != m_headSegmentView->frame().size();
    m_headSegmentView->setFrame(bar);
    // A new width rebuilds the bar in its own layout pass; the same width is rebuilt here.
    if (!resized)
        m_headSegmentView->addAll();
    collectionView()->reloadData();
}
