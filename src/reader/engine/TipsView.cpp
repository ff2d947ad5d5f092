#include "reader/engine/TipsView.h"

#include "platform/ImageView.h"
#include "shell/LocaleService.h"

#include <QPointer>

const QString TipsView::kPrevImageName = QStringLiteral("reader_tips_prev.png");
const QString TipsView::kNextImageName = QStringLiteral("reader_tips_next.png");
const QString TipsView::kMenuImageName = QStringLiteral("reader_tips.png");

namespace {

const QColor kGlass = QColor::fromRgbF(0, 0, 0, 0.6f);
const QColor kSeparator = QColor::fromRgbF(0.8f, 0.8f, 0.8f);
const QColor kCentre = QColor::fromRgbF(0.2f, 0.2f, 0.2f);

platform::View *zone(const QRectF &frame, const QColor &color, QWidget *parent)
{
    auto *view = new platform::View(frame, parent);
    view->setBackgroundColor(color);
    return view;
}

// The picture scaled into `box` with its proportions kept, centred.
platform::ImageView *picture(const QString &name, const QRectF &box, QWidget *parent)
{
    const QImage image = platform::imageNamed(LocaleService::sharedInstance().localString(name));
    auto *view = new platform::ImageView(image, parent);
    view->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    view->setFrame(box);
    return view;
}

} // namespace

TipsView::TipsView(const QRectF &frame, QWidget *parent) : View(frame, parent)
{
    const qreal W = frame.width();
    const qreal H = frame.height();
    const qreal w = (W - 4) / 3;
    const qreal h = (H - 4) / 3;
    m_leftView = zone(QRectF(0, 0, w, H), kGlass, this);
    zone(QRectF(w, 0, 2, h), kGlass, this);
    zone(QRectF(w, h, 2, 2 * h + 4), kSeparator, this);
    zone(QRectF(w + 2, 0, w, h), kGlass, this);
    zone(QRectF(w, h, w + 2, 2), kSeparator, this);
    m_centerView = zone(QRectF(w + 2, h + 2, w, h), kCentre, this);
    zone(QRectF(w, 2 * h + 2, w + 2, 2), kSeparator, this);
    zone(QRectF(w + 2, 2 * h + 4, w, h), kGlass, this);
    zone(QRectF(2 * w + 2, 0, 2, 2 * h + 4), kSeparator, this);
    zone(QRectF(2 * w + 2, 2 * h + 4, 2, h), kGlass, this);
    m_rightView = zone(QRectF(2 * w + 4, 0, w, H), kGlass, this);

    m_menueImage = picture(kMenuImageName, QRectF(w / 8, h / 8, 3 * w / 4, 3 * h / 4), m_centerView);
    const QRectF column(w * 3 / 8, H / 4, w / 4, H / 2);
    m_prevImage = picture(kPrevImageName, column, m_leftView);
    m_nextImage = picture(kNextImageName, column, m_rightView);

    const QPointer<TipsView> self(this);
    addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->tapView();
        },
        this));
}

void TipsView::tapView()
{
    if (m_whenTap)
        m_whenTap();
}
