#pragma once
// The progress HUD: a rounded box in the middle of a host widget holding a spinner, a
// text, or a custom view, with an optional second smaller text. It covers the whole host
// (taking its touches) and follows the host's size. Showing and hiding fade over 0.3 s
// when animated.

#include "platform/View.h"

#include <chrono>

namespace platform {

class Label;

class ProgressHUD : public View {
    Q_OBJECT
public:
    enum class Mode { Indeterminate, Text, CustomView };

    static constexpr double fadeSeconds = 0.3;

    // Creates a HUD over `host`, shows it and returns it.
    static ProgressHUD *showHUDAddedTo(QWidget *host, bool animated);
    // Creates a text-only tip over `host` in place of the tip shown there, which goes at
    // once, and shows it; a tip is removed once hidden. Other HUDs of the host stay.
    static ProgressHUD *showTipAddedTo(QWidget *host, bool animated);
    // Hides every HUD lying over `host` (its direct children) and removes each once
    // hidden; returns how many there were.
    static int hideAllHUDsForView(QWidget *host, bool animated);
    // The HUDs over `host`, bottom-most first.
    static QList<ProgressHUD *> allHUDsForView(QWidget *host);

    explicit ProgressHUD(QWidget *host);

    void show(bool animated);
    void hide(bool animated);
    // Hides this HUD, animated, once `delay` has passed, unless it has gone by then; the
    // host's other HUDs stay. Main thread only.
    void hideAfter(std::chrono::nanoseconds delay);
    bool isHiding() const { return m_hiding; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString &text);
    QString detailsLabelText() const { return m_detailsText; }
    void setDetailsLabelText(const QString &text);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);
    qreal xOffset() const { return m_offset.x(); }
    void setXOffset(qreal offset);
    qreal yOffset() const { return m_offset.y(); }
    void setYOffset(qreal offset);
    // The box behind the content; translucent black by default.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // Takes ownership of `view`.
    void setCustomView(View *view);
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }

protected:
    void drawContent(QPainter &painter) override;
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    void finishHiding();

    Mode m_mode = Mode::Indeterminate;
    QString m_labelText;
    QString m_detailsText;
    qreal m_margin = 20;
    QPointF m_offset;
    QColor m_color{0, 0, 0, 204};
    QPointer<View> m_indicator;
    QPointer<View> m_customView;
    Label *m_label;
    Label *m_details;
    bool m_removeOnHide = false;
    bool m_tip = false;
    bool m_hiding = false;
    QRectF m_box;
};

} // namespace platform
