#pragma once
// The platform's caret, which the text inputs draw over their text in place of the
// desktop's (one pixel that inverts what lies under it): a bar 2 points wide in the tint
// colour, as tall as the line, blinking at the system's pace and shown again at once
// whenever it moves. The one-line and the many-line editor below draw it; every text
// input of the UI kit is one of them.

#include "platform/ClockTimer.h"

#include <QColor>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRectF>

#include <optional>

class QStyle;

namespace platform {

class Caret {
public:
    static constexpr qreal width = 2;
    static QColor color();
    // The application's style with a caret of no width, for a widget to take with
    // setStyle(); one for the application object.
    static QStyle *zeroWidthStyle();
    // The bar for an insertion point: `line` is the zero-wide caret's rectangle (its left
    // edge the point, its top and height the line's).
    static QRectF barRect(const QRectF &line);

    // `surface`: the widget the editor draws its text on, repainted as the bar blinks.
    explicit Caret(QWidget *surface) : m_surface(surface) {}
    void setSurface(QWidget *surface) { m_surface = surface; }

    // The bar shows from now for a full blink (typing, a move, the focus coming).
    void restart();
    void stop();
    // Draws the bar at `line` while the blink shows it.
    void paint(QPainter &painter, const QRectF &line);

private:
    void repaint() const;

    QWidget *m_surface;
    ClockTimer m_blink;
    bool m_on = true;
    QRectF m_bar;
};

// What both editors share: the bar follows the focus and is drawn over the text. `Base`
// is the desktop's editor; the editor answers where its caret stands.
template <class Base>
class CaretEditor : public Base {
public:
    explicit CaretEditor(QWidget *parent) : Base(parent), m_caret(this) {}

protected:
    // The zero-wide caret's rectangle on the surface the text is drawn on; none while a
    // selection stands.
    virtual std::optional<QRectF> caretLine() const = 0;
    virtual QWidget *caretSurface() { return this; }

    void paintEvent(QPaintEvent *event) override
    {
        Base::paintEvent(event);
        const std::optional<QRectF> line = this->hasFocus() && !this->isReadOnly() ? caretLine() : std::nullopt;
        if (!line)
            return;
        QPainter painter(caretSurface());
        m_caret.paint(painter, *line);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        Base::focusInEvent(event);
        m_caret.restart();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        Base::focusOutEvent(event);
        m_caret.stop();
    }

    Caret m_caret;
};

// A one-line editor with the platform's caret.
class CaretLineEdit : public CaretEditor<QLineEdit> {
public:
    explicit CaretLineEdit(QWidget *parent = nullptr);

protected:
    std::optional<QRectF> caretLine() const override;
};

// A many-line editor with the platform's caret.
class CaretTextEdit : public CaretEditor<QPlainTextEdit> {
public:
    explicit CaretTextEdit(QWidget *parent = nullptr);

protected:
    std::optional<QRectF> caretLine() const override;
    QWidget *caretSurface() override { return viewport(); }
};

} // namespace platform
