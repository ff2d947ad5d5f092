#pragma once
// The base of every on-screen element: a widget whose frame is kept exactly in points
// (the widget's own geometry is whole pixels), with a background that may be a colour
// or a tiled image, an alpha over its whole subtree, a tag, a layer (border, corner
// radius, clipping, shadow), autoresizing of its children and tap recognisers.
//
// Qt always clips children to their parent's rectangle, so content never shows outside
// a view's widget; a child's shadow, which must, is drawn by its parent under the
// children, and a view whose content reaches past its bounds (a label's line taller
// than its box) has a widget that much larger than its frame (contentOverflow).

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QPainter;

namespace platform {

class View;
class TapGestureRecognizer;

// The drawing properties of a view that sit outside its content.
class Layer {
public:
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);

    qreal shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(qreal opacity);
    QPointF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QPointF &offset);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    QColor shadowColor() const { return m_shadowColor; }
    // The shape of the shadow in the view's own coordinates; none follows the bounds.
    std::optional<QRectF> shadowPath() const { return m_shadowPath; }
    void setShadowPath(const std::optional<QRectF> &path);

private:
    friend class View;
    explicit Layer(View *view) : m_view(view) {}
    void changed();

    View *m_view;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::black;
    qreal m_cornerRadius = 0;
    bool m_masksToBounds = false;
    qreal m_shadowOpacity = 0;
    QPointF m_shadowOffset{0, -3};
    qreal m_shadowRadius = 3;
    QColor m_shadowColor = Qt::black;
    std::optional<QRectF> m_shadowPath;
};

class View : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QRectF frame READ frame WRITE setFrame)
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)

public:
    enum Autoresizing { None = 0, FlexibleWidth = 1, FlexibleHeight = 2 };

    explicit View(QWidget *parent = nullptr);
    explicit View(const QRectF &frame, QWidget *parent = nullptr);
    ~View() override;

    // The frame in the parent's coordinates. Set through the widget's own geometry
    // (a window resizing its root), it reads back as that geometry.
    QRectF frame() const;
    void setFrame(const QRectF &frame);
    QRectF bounds() const { return {QPointF(), frame().size()}; }
    // The widget's pixels that the bounds cover, in its own coordinates: all of them
    // unless its content reaches further (contentOverflow).
    QRect boundsPixels() const { return rect().marginsRemoved(m_outset); }

    QBrush backgroundColor() const { return m_background; }
    void setBackgroundColor(const QBrush &brush);

    qreal alpha() const;
    void setAlpha(qreal alpha);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // This view when it carries the tag, else the first descendant that does, depth first.
    View *viewWithTag(int tag);

    Layer *layer() { return &m_layer; }
    const Layer *layer() const { return &m_layer; }

    bool isUserInteractionEnabled() const { return m_userInteraction; }
    void setUserInteractionEnabled(bool enabled);

    int autoresizingMask() const { return m_autoresizing; }
    void setAutoresizingMask(int mask) { m_autoresizing = mask; }

    // Makes `view` the topmost child, shown. Adding a view that is already a child
    // only brings it to the top.
    void addSubview(QWidget *view);
    // Leaves the parent. A view nobody keeps (see setKeptWhenRemoved) is deleted once
    // control returns to the event loop.
    void removeFromSuperview();
    // A view controller keeps its root view across removals.
    void setKeptWhenRemoved(bool kept) { m_kept = kept; }
    // Direct children that are views, bottom-most first.
    QList<View *> subviews() const;

    // Asks for layoutSubviews on the next turn of the main run loop; asking again before
    // then changes nothing. A size change lays out at once and answers the request.
    void setNeedsLayout();
    // Runs a requested layout now.
    void layoutIfNeeded();

    // The view's content rendered into an image of its bounds' size, one pixel per point.
    QImage snapshot();

    // Sent to the views under a press when something above takes the touch over (a pager
    // starting to drag): they forget the press without acting on it.
    static QEvent::Type touchCancelEventType();

    void addGestureRecognizer(TapGestureRecognizer *recognizer);
    void removeGestureRecognizer(TapGestureRecognizer *recognizer);
    QList<TapGestureRecognizer *> gestureRecognizers() const;

protected:
    // Cuts every connection and event filter from `part` (a widget this view wraps) into
    // this view. A view whose parts signal into it calls this first in its destructor:
    // Qt frees the parts later, in QWidget's destructor, and a part still signals as it
    // goes (a focused field as it loses the focus), into a class that has already ended.
    void detachPart(QObject *part);

    // Called after the size changed and the autoresizing children were adjusted.
    virtual void layoutSubviews() {}
    // How far, in points, what the view draws reaches past its bounds. The phone shows
    // it, a view clipping to its bounds only when its layer masks to them: the widget
    // reaches that much further, the bounds standing where the frame puts them and alone
    // taking touches; the holder's widget still cuts it. Asked whenever the view is
    // placed; a view whose answer changes otherwise calls contentOverflowChanged.
    virtual QMarginsF contentOverflow() const { return {}; }
    void contentOverflowChanged();
    // Draws what the view shows between its background and its border.
    virtual void drawContent(QPainter &painter);
    // The touch this view followed was taken over (see touchCancelEventType).
    virtual void touchesCancelled() { m_tapArmed = false; }

    bool event(QEvent *event) override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class Layer;
    // By value: callers pass the laid-out size, which this replaces.
    void sizeChanged(QSizeF oldSize, QSizeF newSize);
    void updateMask();
    // Gives the widget the pixels its frame covers in its holder.
    void place();
    void paintChildShadows(QPainter &painter);

    QRectF m_frame;
    QRect m_placed;    // the geometry the frame was given
    QMargins m_outset; // how far that geometry reaches past the frame's pixels
    QSizeF m_laidOutSize;
    QBrush m_background{Qt::NoBrush};
    QGraphicsOpacityEffect *m_opacity = nullptr;
    int m_tag = 0;
    Layer m_layer{this};
    bool m_userInteraction = true;
    int m_autoresizing = None;
    bool m_kept = false;
    bool m_layoutPending = false;
    QList<QPointer<TapGestureRecognizer>> m_recognizers;
    bool m_tapArmed = false;
};

// A single tap on the view it is attached to; the view owns one given to it without an
// owner, and keeps it as a child when detached, so it can be attached again.
class TapGestureRecognizer : public QObject {
    Q_OBJECT
public:
    explicit TapGestureRecognizer(std::function<void(TapGestureRecognizer *)> action, QObject *parent = nullptr);
    View *view() const { return m_view; }
    void recognize();

private:
    friend class View;
    std::function<void(TapGestureRecognizer *)> m_action;
    QPointer<View> m_view;
};

// Rounds a frame in points to the widget's whole-pixel geometry, edge by edge; a frame of
// any thickness covers at least one pixel (the one under its middle), so a hairline is
// never lost to rounding.
QRect pixelRect(const QRectF &rect);
// The same for a frame in a holder `holder` points large that was given `holderPixels`:
// a frame inside the holder's bounds stays inside its pixels.
QRect pixelRect(const QRectF &rect, const QSizeF &holder, const QSize &holderPixels);

// A press on a scrolling view that became no drag: the nearest view above `from` that
// has tap recognisers hears it as a tap.
void recognizeTapAbove(QWidget *from);

} // namespace platform
