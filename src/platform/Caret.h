#pragma once
// The platform's caret, which the text inputs draw over their text in place of the
// desktop's (one pixel that inverts what lies under it): a bar 2 points wide in the tint
// colour, as tall as the line, blinking at the system's pace and shown again at once
// whenever it moves. The one-line and the many-line editor below draw it; every text
// input of the UI kit is one of them.

#include "platform/ClockTimer.h"

#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRectF>

class QPainter;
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

// A one-line editor with the platform's caret.
class CaretLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CaretLineEdit(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Caret m_caret;
};

// A many-line editor with the platform's caret.
class CaretTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CaretTextEdit(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Caret m_caret;
};

} // namespace platform
