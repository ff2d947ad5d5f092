/*
 * Stacks five setting boards in one column, in a tablet and a phone form that share all their
 * code. The form is fixed at construction by a flag, which picks the row table, the background and
 * the kind of colour board. Loading the view creates the boards with provisional frames and hands
 * three of them the reader; the layout then walks the row table from the top. A small helper view
 * draws the tablet's background picture so that its corners keep their size.
 */
#include "reader/menus/ReaderSettingMenuViewController.h"

#include "account/settings/SettingService.h"
#include "platform/ImageView.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/menus/BrightnessViewHD.h"
#include "reader/menus/ColorMenuView.h"
#include "reader/menus/FlipTypeMenuView.h"
#include "reader/menus/FontMenuView.h"
#include "reader/menus/OtherReadModelMenuView.h"
#include "reader/menus/SegmentBoard.h"
#include "shell/AppConfig.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

// A picture stretched from fixed caps: the caps keep their size, the column and row
// after them are stretched over the rest.
class CapStretchedView : public platform::View {
public:
    CapStretchedView(const QImage &image, QMarginsF caps, QWidget *parent)
        : platform::View(parent), m_image(image), m_caps(caps)
    {
        setBackgroundColor(Qt::transparent);
    }

protected:
    // The caps are given in points but the picture is cut in pixels, so they are scaled for the
    // source side. A picture 402 pixels and 201 points wide has scale 2, and a 100-point cap takes
    // 200 pixels. The lower bound of 1 avoids dividing by zero, and a null picture draws nothing.
    void drawContent(QPainter &painter) override
    {
        if (m_image.isNull())
            return;
        const QSizeF size = platform::imageSize(m_image);
        const qreal scale = m_image.width() / qMax<qreal>(1, size.width());
        const QMargins source(int(m_caps.left() * scale), int(m_caps.top() * scale), int(m_caps.right() * scale),
                              int(m_caps.bottom() * scale));
        qDrawBorderPixmap(&painter, bounds().toRect(), m_caps.toMargins(), QPixmap::fromImage(m_image), m_image.rect(),
                          source);
    }

private:
    QImage m_image;
    // Measured in points, as is the view's own size.
    QMarginsF m_caps;
};

constexpr qreal kBackgroundCap = 100;
// Rows from the top; each sum of margins, gaps and rows is the board's height.
constexpr ReaderSettingMenuViewController::Rows kTabletRows{20, 9, 44, 50, 40, 40, 43};
// No margins or gaps, so the rows alone fill the phone board: 44 + 40 + 38 + 38 + 40 = 200.
constexpr ReaderSettingMenuViewController::Rows kPhoneRows{0, 0, 44, 40, 38, 38, 40};
} // namespace

ReaderSettingMenuViewController *
ReaderSettingMenuViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel)
{
    return new ReaderSettingMenuViewController(std::move(viewModel));
}

ReaderSettingMenuViewControllerPhone *
ReaderSettingMenuViewControllerPhone::instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel)
{
    return new ReaderSettingMenuViewControllerPhone(std::move(viewModel));
}

// The public constructor always makes the tablet form. The phone subclass passes false to the
// protected one.
ReaderSettingMenuViewController::ReaderSettingMenuViewController(std::shared_ptr<ReaderViewModel> viewModel)
    : ReaderSettingMenuViewController(std::move(viewModel), true)
{
}

// The flag chooses the row table once, and both stay unchanged afterwards. The view model must not
// be null, because loading the view dereferences it.
ReaderSettingMenuViewController::ReaderSettingMenuViewController(std::shared_ptr<ReaderViewModel> viewModel, bool tablet)
    : m_readerViewModel(std::move(viewModel)), m_tablet(tablet), m_rows(tablet ? kTabletRows : kPhoneRows)
{
    Q_ASSERT(m_readerViewModel);
}

// Creation order matters: the background is made first, so the boards, added later, lie above it.
void ReaderSettingMenuViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    platform::View *root = view();
    // The tablet board is a dark panel of its own; the phone's sits in the dark popover.
    root->setBackgroundColor(m_tablet ? QBrush(SegmentBoard::kBackground) : QBrush(Qt::transparent));
    if (m_tablet) {
        // Stretched from a 100 by 100 point cap: the column and row after it stretch.
        const QImage background = platform::imageNamed(QStringLiteral("reader_bottom_setting_bg.png"));
        const QSizeF size = platform::imageSize(background);
        // The right and bottom caps are whatever remains after the 100-point cap and one stretched
        // point: a picture 201 wide gives 201 - 100 - 1 = 100. For a picture of 101 points or
        // less, or a missing one, they are held at zero.
        m_bgView = new CapStretchedView(background,
                                        QMarginsF(kBackgroundCap, kBackgroundCap,
                                                  qMax<qreal>(0, size.width() - kBackgroundCap - 1),
                                                  qMax<qreal>(0, size.height() - kBackgroundCap - 1)),
                                        root);
    }
    Configurationer &settings = m_readerViewModel->configurationer();
    ReaderStyleService &styles = ReaderStyleService::sharedInstance();
    // The 300-point widths here and below are placeholders. The layout call at the end replaces
    // them with the real width.
    m_brightnessView = new BrightnessViewHD(settings, styles, QRectF(0, 0, 300, m_rows.brightness), root);
    const QList<ReaderColor> themes = AppConfig::sharedInstance().readerColors();
    const QRectF colourFrame(0, 0, 300, m_rows.colour);
    m_colorMenuView = m_tablet ? new ColorMenuViewHD(settings, themes, colourFrame, root)
                               : new ColorMenuView(settings, themes, colourFrame, root);
    // Starts from the page-turn mode in force now, read once as a plain value.
    m_flipTypeMenuView = new FlipTypeMenuView(settings.pagerFlipType().value(), QRectF(0, 0, 300, m_rows.flip), root);
    m_fontMenuView = new FontMenuView(QRectF(0, 0, 300, m_rows.font), root);
    m_otherReadModelMenuView = new OtherReadModelMenuView(settings, styles, SettingService::sharedInstance(),
                                                          QRectF(0, 0, 300, m_rows.other), root);
    // The font board was given no settings when it was made, so this call is its link to the
    // reader. The other two get the reader here as well.
    m_fontMenuView->resetReaderViewModel(m_readerViewModel);
    m_flipTypeMenuView->resetReaderViewModel(m_readerViewModel);
    m_otherReadModelMenuView->resetReaderViewModel(m_readerViewModel);
    viewDidLayoutSubviews();
}

// Does nothing until the boards exist, as a layout may come before the view is loaded. The
// background fills the whole view, while the boards keep the side margins: a tablet view 1024 wide
// leaves 1024 - 2 * 20 = 984.
void ReaderSettingMenuViewController::viewDidLayoutSubviews()
{
    if (!m_brightnessView)
        return;
    if (m_bgView)
        m_bgView->setFrame(view()->bounds());
    const qreal width = view()->bounds().width() - 2 * m_rows.margin;
    qreal y = m_rows.gap;
    // Captures y by reference, so the order of the calls below is the order on the board. The
    // tablet rows start at 9, 62, 121, 170 and 219, and the last ends at 262. The phone rows start
    // at 0, 44, 84, 122 and 160.
    const auto place = [&](platform::View *board, qreal height) {
        board->setFrame(QRectF(m_rows.margin, y, width, height));
        y += height + m_rows.gap;
    };
    place(m_brightnessView, m_rows.brightness);
    place(m_colorMenuView, m_rows.colour);
    place(m_flipTypeMenuView, m_rows.flip);
    place(m_fontMenuView, m_rows.font);
    place(m_otherReadModelMenuView, m_rows.other);
}
