#pragma once
// The spinning wheel of twelve spokes: 37 points across in the large style, 20 in the
// small one (centred, never larger, in a bigger frame); it turns while animating.

#include "platform/View.h"

class QTimer;

namespace platform {

class ActivityIndicatorView : public View {
    Q_OBJECT
public:
    enum class Style { Large, Small };

    explicit ActivityIndicatorView(Style style = Style::Large, QWidget *parent = nullptr);

    static qreal sideFor(Style style) { return style == Style::Large ? 37 : 20; }

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

protected:
    void drawContent(QPainter &painter) override;

private:
    QColor m_color = Qt::white;
    QTimer *m_timer;
    int m_step = 0;
    qreal m_side;
};

} // namespace platform
