#pragma once
// A score as a row of hearts from the icon font, in two colours and a glyph size the
// screen may change; changing any of them rebuilds both rows (the filled one at full
// width until the next score). A move inside the view and the lift set the score.

#include "foundation/widgets/StarRatingBase.h"

#include <QColor>

class QKStarRatingView;

class QKStarRatingViewDelegate {
public:
    virtual ~QKStarRatingViewDelegate() = default;
    // `score` is the touched fraction of the width, 0 to 1 with two decimals.
    virtual void starRatingView(QKStarRatingView *view, float score)
    {
        Q_UNUSED(view)
        Q_UNUSED(score)
    }
};

class QKStarRatingView : public StarRatingBase {
    Q_OBJECT
public:
    static constexpr qreal defaultFontSize = 9;
    static inline const QColor defaultBackgroundColor{204, 204, 204};
    static inline const QColor defaultForgegroundColor{251, 220, 4};

    explicit QKStarRatingView(const QRectF &frame, QWidget *parent = nullptr);
    QKStarRatingView(const QRectF &frame, int numberOfStar, QWidget *parent = nullptr);

    QKStarRatingViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QKStarRatingViewDelegate *delegate) { m_delegate = delegate; }

    qreal fontSize() const { return m_fontSize; }
    void setFontSize(qreal size);
    // The empty glyphs' colour; it stands in for the view's own background colour, which
    // stays as it is. An invalid colour restores the default.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QColor forgegroundColor() const { return m_forgegroundColor; }
    void setForgegroundColor(const QColor &color);
    QImage backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QImage &image) { m_backgroundImage = image; }
    QImage forgegroundImage() const { return m_forgegroundImage; }

    // New glyph images at the current height and size, and new rows from them.
    void resetStar();

protected:
    void scoreChanged(float score) override;
    bool scoresOnPress() const override { return false; }

private:
    void doInit();
    void makeGlyphImages();

    QKStarRatingViewDelegate *m_delegate = nullptr;
    qreal m_fontSize = defaultFontSize;
    QColor m_backgroundColor = defaultBackgroundColor;
    QColor m_forgegroundColor = defaultForgegroundColor;
    QImage m_backgroundImage;
    QImage m_forgegroundImage;
};
