#pragma once
// A plain button: an image and a title per state, side by side, and a touch-up-inside
// signal for a press released inside it. While pressed it shows its highlighted image
// and title when it has them, else the normal ones; a selected button likewise shows its
// selected ones.
//
// The pair stands where the content alignment puts it (the middle unless told), each
// part then moved by its own edge insets as on the phone: against the left edge a left
// inset moves the part by itself, against the right edge a right inset does, and in the
// middle each half of the inset counts, so equal insets on both sides keep it centred.
// The image keeps its place beside the title whatever the title's insets are.

#include "platform/View.h"

#include <QFont>
#include <QImage>
#include <QMap>
#include <QMarginsF>
#include <QStringList>

namespace platform {

class Button : public View {
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Selected };
    enum class ContentHorizontalAlignment { Center, Left, Right };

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

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_alignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    // In points; a positive inset moves the part away from that edge, a negative one
    // towards it.
    QMarginsF titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const QMarginsF &insets);
    QMarginsF imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const QMarginsF &insets);
    // Where the image and the title stand now, in the button's bounds; empty for a part
    // the button does not show.
    QRectF imageRect() const;
    QRectF titleRect() const;

    bool isHighlighted() const { return m_highlighted; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // Highlighted while pressed, else selected when selected, else normal.
    State state() const;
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
    void touchesCancelled() override;

private:
    struct Placement {
        QRectF image;
        QRectF title;
        QStringList lines;
        bool elide = false;
    };
    Placement placement() const;
    void setHighlighted(bool highlighted);

    QMap<State, QImage> m_images;
    QMap<State, QString> m_titles;
    QMap<State, QColor> m_titleColors;
    QFont m_font;
    ContentHorizontalAlignment m_alignment = ContentHorizontalAlignment::Center;
    QMarginsF m_titleInsets;
    QMarginsF m_imageInsets;
    bool m_highlighted = false;
    bool m_selected = false;
    bool m_tracking = false;
};

} // namespace platform
