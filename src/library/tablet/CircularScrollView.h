#pragma once
// Pages of a fixed width that wrap around endlessly: after the last comes the first
// again, in both directions, and the neighbours show beside the current page as far as
// the view is wide. A drag moves the pages with the pointer; on release they settle on
// the next page in the drag's direction once it went a fifth of a page, else back. A
// press released without a drag is a tap on the page under it.
//
// Pages come from a provider by index when the view is reloaded; they stay the
// provider's to keep (the view only shows them). Fewer pages than the view is wide
// still fill it: a page stands where it comes first from the left, and wherever it
// comes round again the view draws a copy of it, kept in step as the page changes.

#include "platform/View.h"

#include <QPointer>

#include <functional>

class CircularScrollView : public platform::View {
    Q_OBJECT
public:
    static constexpr double kSettleSeconds = 0.3;

    explicit CircularScrollView(QWidget *parent = nullptr);

    qint64 pageCount() const { return m_pageCount; }
    void setPageCount(qint64 count) { m_pageCount = count; }
    qreal pageWidth() const { return m_pageWidth; }
    void setPageWidth(qreal width) { m_pageWidth = width; }
    void setPageProvider(std::function<platform::View *(qint64 index)> provider) { m_provider = std::move(provider); }
    // A page reached by a drag.
    void setPageChanged(std::function<void(qint64 page)> changed) { m_pageChanged = std::move(changed); }
    void setPageTapped(std::function<void(qint64 page)> tapped) { m_pageTapped = std::move(tapped); }

    qint64 currentPage() const;
    // Turns to the page, the short way round when animated.
    void setCurrentPage(qint64 page, bool animated = false);
    void reloadData();

    // A drag as a finger makes it, for tests too.
    void beginDragging();
    void dragBy(qreal dx);
    void endDragging();

    // Where the view draws a copy of a page, in its own coordinates.
    struct Copy {
        qint64 page;
        QRectF frame;
    };
    QList<Copy> copies() const { return m_copies; }

protected:
    void layoutSubviews() override;
    void drawContent(QPainter &painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal span() const { return m_pageCount * m_pageWidth; }
    void placePages();
    void watch(QWidget *part);
    void updateCopiesOf(QObject *part);
    void moveTo(qreal position, bool animated, std::function<void()> done = {});
    qint64 pageAt(QPointF point) const;

    qint64 m_pageCount = 0;
    qreal m_pageWidth = 1;
    qreal m_position = 0; // where page 0 would start, in points from the left edge, negated
    qreal m_dragStart = 0;
    quint64 m_move = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPoint;
    QPointF m_lastPoint;
    QList<QPointer<platform::View>> m_pages;
    QList<Copy> m_copies;
    bool m_drawingCopies = false;
    std::function<platform::View *(qint64)> m_provider;
    std::function<void(qint64)> m_pageChanged;
    std::function<void(qint64)> m_pageTapped;
};
