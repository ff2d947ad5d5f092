/*
 * Builds a row of tappable colour swatches and passes the chosen colour on to the configuration. A
 * tap runs from the swatch's recogniser through handleTap() to the board as delegate, which moves
 * the ring and then calls changeReaderColor(). The configuration is held by reference, so it must
 * outlive the board.
 */
#include "reader/menus/ColorMenuView.h"

#include "foundation/values/Palette.h"
#include "reader/engine/Configurationer.h"

BackgroundColorCell::BackgroundColorCell(const QRectF &frame, const ReaderColor &color, QWidget *parent)
    : platform::View(frame, parent), m_readerColor(color)
{
    const QColor fill = color.backgroundColor();
    setBackgroundColor(fill.isValid() ? QBrush(fill) : QBrush(Qt::transparent));
    layer()->setMasksToBounds(true);
    // Half the height as radius turns the square swatch into a circle: a side of 30 gives 15.
    layer()->setCornerRadius(frame.height() / 2);
    layer()->setBorderColor(kRingColor);
    addGestureRecognizer(new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer *) { handleTap(); }, this));
}

void BackgroundColorCell::setSelected(bool selected)
{
    m_isSelected = selected;
    layer()->setBorderWidth(selected ? 2 : 0);
}

void BackgroundColorCell::handleTap()
{
    if (m_delegate)
        m_delegate->backgroundColorCell(this, m_readerColor);
}

ColorMenuView::ColorMenuView(Configurationer &configurationer, const QList<ReaderColor> &themes, const QRectF &frame,
                             QWidget *parent, const Metrics &metrics)
    : platform::View(frame, parent), m_configurationer(configurationer), m_metrics(metrics)
{
    setBackgroundColor(Qt::transparent);
    m_s2View = new platform::View(QRectF(0, 0, frame.width(), m_metrics.stripHeight), this);
    m_s2View->setBackgroundColor(Palette::textDark);
    qreal centreX = kFirstCentreX;
    for (const ReaderColor &theme : themes) {
        // Swatches are placed by centre: the first spans x 7 to 37 around 22, the next 51 to 81
        // around 66.
        const qreal half = BackgroundColorCell::kSide / 2;
        auto *swatch = new BackgroundColorCell(
            QRectF(centreX - half, m_metrics.swatchCentreY - half, BackgroundColorCell::kSide, BackgroundColorCell::kSide),
            theme, m_s2View);
        swatch->setDelegate(this);
        m_swatches << swatch;
        centreX += kSpacing;
    }
}

void ColorMenuView::layoutSubviews()
{
    // The strip alone follows a new width; the swatches keep the positions they were built with.
    m_s2View->setFrame(QRectF(0, 0, bounds().width(), m_metrics.stripHeight));
}

void ColorMenuView::backgroundColorCell(BackgroundColorCell *cell, const ReaderColor &color)
{
    // Clearing every ring first leaves just the tapped swatch ringed, whatever changeReaderColor()
    // then does with the theme.
    for (BackgroundColorCell *swatch : m_swatches)
        swatch->setSelected(false);
    cell->setSelected(true);
    m_configurationer.changeReaderColor(color);
}
