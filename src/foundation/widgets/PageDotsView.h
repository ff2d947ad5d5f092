#pragma once
// The row of dots under a paging strip: one per page, the current one filled orange,
// the others white, unless a strip chooses its own colours. With a tap handler the dots
// take touches as a page control does: a tap on the left half goes one page back, on
// the right half one page on (none past either end), and the handler hears the new page.

#include "platform/View.h"

#include <functional>

class PageDotsView : public platform::View {
    Q_OBJECT
public:
    explicit PageDotsView(QWidget *parent = nullptr);

    qint64 numberOfPages() const { return m_pages; }
    void setNumberOfPages(qint64 pages);
    qint64 currentPage() const { return m_current; }
    // Kept within the pages.
    void setCurrentPage(qint64 page);

    void setPageIndicatorTintColor(const QColor &color);
    void setCurrentPageIndicatorTintColor(const QColor &color);
    QColor pageIndicatorTintColor() const { return m_other; }
    QColor currentPageIndicatorTintColor() const { return m_currentColor; }

    // Set, the dots take touches; a tap that moved the page calls it with the new page.
    void setPageTapped(std::function<void(qint64)> tapped);
    // A tap at `x` in the dots' own coordinates, as a touch there does.
    void tapAt(qreal x);

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qint64 m_pages = 0;
    qint64 m_current = 0;
    QColor m_other{255, 255, 255, 200};
    QColor m_currentColor{250, 134, 15};
    std::function<void(qint64)> m_tapped;
};
