#pragma once
// The row of dots under a paging strip: one per page, the current one filled white.

#include "platform/View.h"

class PageDotsView : public platform::View {
    Q_OBJECT
public:
    explicit PageDotsView(QWidget *parent = nullptr);

    qint64 numberOfPages() const { return m_pages; }
    void setNumberOfPages(qint64 pages);
    qint64 currentPage() const { return m_current; }
    // Kept within the pages.
    void setCurrentPage(qint64 page);

protected:
    void drawContent(QPainter &painter) override;

private:
    qint64 m_pages = 0;
    qint64 m_current = 0;
};
