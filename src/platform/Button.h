#pragma once
// A plain button: an image and a title per state, side by side in the middle, and a
// touch-up-inside signal for a press released inside it. While pressed it shows its
// highlighted image and title when it has them, else the normal ones.

#include "platform/View.h"

#include <QFont>
#include <QImage>
#include <QMap>

namespace platform {

class Button : public View {
    Q_OBJECT
public:
    enum class State { Normal, Highlighted };

    explicit Button(QWidget *parent = nullptr);
    explicit Button(const QRectF &frame, QWidget *parent = nullptr);

    void setImage(const QImage &image, State state = State::Normal);
    QImage image(State state = State::Normal) const { return m_images.value(state); }
    void setTitle(const QString &title, State state = State::Normal);
    QString title(State state = State::Normal) const { return m_titles.value(state); }
    void setTitleColor(const QColor &color, State state = State::Normal);
    QColor titleColor(State state = State::Normal) const;
    QFont titleFont() const { return m_font; }
    void setTitleFont(const QFont &font);

    bool isHighlighted() const { return m_highlighted; }
    State state() const { return m_highlighted ? State::Highlighted : State::Normal; }
    // What the button shows now.
    QImage currentImage() const;
    QString currentTitle() const;

    // Acts as a completed tap: what a release inside the button does.
    void sendTouchUpInside();

Q_SIGNALS:
    void touchUpInside(platform::Button *sender);

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHighlighted(bool highlighted);

    QMap<State, QImage> m_images;
    QMap<State, QString> m_titles;
    QMap<State, QColor> m_titleColors;
    QFont m_font;
    bool m_highlighted = false;
    bool m_tracking = false;
};

} // namespace platform
