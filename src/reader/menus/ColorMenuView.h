#pragma once
// The colour-theme board: one round swatch per configured reader theme, in table order,
// 44 points apart on a dark strip. A tap rings the tapped swatch and makes its theme the
// reader's (stored; ignored in night mode and for the theme in use). No swatch is
// ringed when the board opens. The phone and the tablet form differ only in the strip
// height and where the swatches sit on it.

#include "platform/View.h"
#include "shell/ReaderColor.h"

#include <QList>

class Configurationer;

class BackgroundColorCell;

class BackgroundColorCellHDDelegate {
public:
    virtual ~BackgroundColorCellHDDelegate() = default;
    virtual void backgroundColorCell(BackgroundColorCell *cell, const ReaderColor &color) = 0;
};

class BackgroundColorCell : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kSide = 30;
    static inline const QColor kRingColor = QColor::fromRgbF(1.0, 0.5, 0);

    BackgroundColorCell(const QRectF &frame, const ReaderColor &color, QWidget *parent = nullptr);

    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);
    const ReaderColor &readerColor() const { return m_readerColor; }
    void setDelegate(BackgroundColorCellHDDelegate *delegate) { m_delegate = delegate; }
    void handleTap();

private:
    bool m_isSelected = false;
    ReaderColor m_readerColor;
    BackgroundColorCellHDDelegate *m_delegate = nullptr;
};

class ColorMenuView : public platform::View, public BackgroundColorCellHDDelegate {
    Q_OBJECT
public:
    struct Metrics {
        qreal stripHeight;
        qreal swatchCentreY;
    };
    static constexpr Metrics kPhone{40, 20};
    static constexpr Metrics kTablet{50, 22};
    static constexpr qreal kFirstCentreX = 22;
    static constexpr qreal kSpacing = 44;

    ColorMenuView(Configurationer &configurationer, const QList<ReaderColor> &themes, const QRectF &frame = {},
                  QWidget *parent = nullptr, const Metrics &metrics = kPhone);

    platform::View *s2View() const { return m_s2View; }
    QList<BackgroundColorCell *> swatches() const { return m_swatches; }

    void backgroundColorCell(BackgroundColorCell *cell, const ReaderColor &color) override;

protected:
    void layoutSubviews() override;

private:
    Configurationer &m_configurationer;
    Metrics m_metrics;
    platform::View *m_s2View = nullptr;
    QList<BackgroundColorCell *> m_swatches;
};

class ColorMenuViewHD : public ColorMenuView {
    Q_OBJECT
public:
    ColorMenuViewHD(Configurationer &configurationer, const QList<ReaderColor> &themes, const QRectF &frame = {},
                    QWidget *parent = nullptr)
        : ColorMenuView(configurationer, themes, frame, parent, kTablet)
    {
    }
};
