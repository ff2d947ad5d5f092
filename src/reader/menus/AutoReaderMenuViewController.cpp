/*
 * Turns taps on a bottom panel into calls on the shared view model and shows the page-turn
 * interval. Data runs in a circle: a segment tap asks the view model for a change, and the new
 * interval comes back through the subscription that writes the label. Layout and the slide
 * animation both take the panel's place from panelFrame and m_bottonConstraint, so they agree on
 * where it belongs. A tap outside the panel moves it first and tells the view model to close the
 * menu once the slide has ended.
 */
#include "reader/menus/AutoReaderMenuViewController.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Animation.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "reader/engine/ReaderViewModel.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

constexpr qreal kSegmentHeight = 36;
constexpr qreal kSideMargin = 15;
constexpr qreal kTabletPanelWidth = 480;

// Twelve significant digits hide binary rounding noise: 0.1 + 0.2 reads "0.3".
QString secondsText(double seconds)
{
    // "%@" of a number: 9 reads "9", 2.5 reads "2.5".
    return QString::number(seconds, 'g', 12);
}

} // namespace

AutoReaderMenuViewController *AutoReaderMenuViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel)
{
    return new AutoReaderMenuViewController(std::move(viewModel));
}

AutoReaderMenuViewController::AutoReaderMenuViewController(std::shared_ptr<ReaderViewModel> viewModel)
    : m_readerViewModel(std::move(viewModel))
{
    Q_ASSERT(m_readerViewModel);
}

AutoReaderMenuViewController::~AutoReaderMenuViewController()
{
    // The interval belongs to the view model, which can outlive this menu, so the binding is cut
    // here.
    m_intervalBinding.dispose();
}

// A positive offset pushes the panel down. On a tablet view of 768 x 1024 the panel is 480 wide at
// x = 144; its top is at 920 with offset 0 and at 1024, just out of sight, with offset 104.
QRectF AutoReaderMenuViewController::panelFrame(qreal bottomOffset) const
{
    const QRectF box = const_cast<AutoReaderMenuViewController *>(this)->view()->bounds();
    const qreal width = platform::Device::isTablet() ? qMin(kTabletPanelWidth, box.width()) : box.width();
    return {(box.width() - width) / 2, box.height() - kPanelHeight + bottomOffset, width, kPanelHeight};
}

void AutoReaderMenuViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_seconds = 10;
    m_menuHide = false;
    platform::View *root = view();
    root->setBackgroundColor(Qt::transparent);
    const QPointer<AutoReaderMenuViewController> self(this);
    m_tapGestureRecognizer = new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->tapView();
        },
        root);
    root->addGestureRecognizer(m_tapGestureRecognizer);

    m_containerView = new platform::View(root);
    m_containerView->setBackgroundColor(QColor(34, 34, 34));
    m_containerView->setUserInteractionEnabled(true);
    // A tap on the panel itself is no tap outside it.
    m_containerView->addGestureRecognizer(
        new platform::TapGestureRecognizer([](platform::TapGestureRecognizer *) {}, m_containerView));
    const QStringList titles{localText(QStringLiteral("减速-")), localText(QStringLiteral("停止自动阅读")),
                             localText(QStringLiteral("加速+"))};
    // The width of 300 is provisional; viewDidLayoutSubviews replaces it with the panel's width
    // less both margins.
    m_segmented = new QKSegmenView(QRectF(kSideMargin, 14, 300, kSegmentHeight), titles, m_containerView);
    m_segmented->setIsNeedSelect(false);
    // The control only reports taps: the mark every segmented row puts on its first
    // item at creation would read as a speed already chosen.
    m_segmented->setSelectedIndex(Slower);
    m_segmented->setTintColor(Palette::orange);
    m_segmented->setNormalColor(Qt::white);
    m_segmented->setBorderLineColor(QColor(255, 255, 255, 128));
    m_segmented->setDelegate(this);
    m_speedLabel = new platform::Label(m_containerView);
    m_speedLabel->setTextColor(Qt::white);
    m_speedLabel->setTextAlignment(Qt::AlignCenter);
    m_speedLabel->setFont(AppFont::hyQiHei(16));
    m_speedLabel->setText(secondsText(m_seconds));
    // Subscribed after the label exists, because the handler writes to it and may be given a value
    // at once.
    m_intervalBinding = m_readerViewModel->autoPagingIntervalInSeconds().signal().subscribe([self](const double &seconds) {
        if (self)
            self->m_speedLabel->setText(secondsText(seconds));
    });
    viewDidLayoutSubviews();
}

void AutoReaderMenuViewController::viewDidLayoutSubviews()
{
    if (!m_containerView)
        return;
    // Uses the stored offset rather than 0, so a layout pass after the slide does not bring a
    // hidden panel back.
    const QRectF panel = panelFrame(m_bottonConstraint);
    m_containerView->setFrame(panel);
    m_segmented->setFrame(QRectF(kSideMargin, 14, panel.width() - 2 * kSideMargin, kSegmentHeight));
    // Starts at 14 + 36 + 8 = 58 and ends at 88, which leaves 16 of the panel's 104 points below
    // it.
    m_speedLabel->setFrame(QRectF(kSideMargin, 14 + kSegmentHeight + 8, panel.width() - 2 * kSideMargin, 30));
}

// The indices follow the order of the titles given in viewDidLoad, so the enum and that list must
// change together. The label is not touched here; it waits for the interval signal.
void AutoReaderMenuViewController::segmentViewDidSelected(quint64 index)
{
    switch (index) {
    case Slower: m_readerViewModel->autoPagingSpeedDown(); break;
    case Stop: m_readerViewModel->exitAutoFlip(); break;
    case Faster: m_readerViewModel->autoPagingSpeedUp(); break;
    default: break;
    }
}

void AutoReaderMenuViewController::tapView()
{
    // Set before the animation starts, so a layout pass during the slide already aims at the final
    // place.
    m_bottonConstraint = m_menuHide ? 0 : kPanelHeight;
    const QPointer<AutoReaderMenuViewController> self(this);
    platform::Animation(kHideSeconds).frame(m_containerView, panelFrame(m_bottonConstraint)).start([self] {
        if (!self)
            return;
        // Flipped only when the slide is over, and the menu is closed after that, so the panel is
        // seen moving out first.
        self->m_menuHide = !self->m_menuHide;
        self->m_readerViewModel->closeAutoFlipMenu();
    });
}
