#include "reader/menus/TopActionMenuView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/MenuBadgeView.h"
#include "foundation/widgets/MenuImageButton.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "reader/menus/TopActionMenuViewModel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kStatusBarHeight = 20;
constexpr qreal kCommentGlyphSize = 17;
constexpr qreal kBadgeTop = 30;
constexpr qreal kBadgeWidth = 26;
constexpr qreal kBadgeHeight = 8;
constexpr qreal kBadgeCornerRadius = 4;

} // namespace

// ---- TopActionMenuView ----

platform::Button *TopActionMenuView::createButtonWithNormalImage(const QString &normal, const QString &selected,
                                                                 QWidget *parent)
{
    return MenuImageButton::create(normal, selected, parent);
}

TopActionMenuView::TopActionMenuView(std::shared_ptr<TopActionMenuViewModel> viewModel, QWidget *parent)
    : View(parent), m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    const QImage tile = platform::imageNamed(platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png")
                                                                          : QStringLiteral("menu_bg_hp.png"));
    setBackgroundColor(tile.isNull() ? QBrush(Palette::menuShade) : QBrush(tile));

    m_returnBtn = createButtonWithNormalImage(QStringLiteral("reader_top_return_btn.png"),
                                              QStringLiteral("reader_top_return_2_btn.png"), this);
    m_commentBtn = new platform::Button(this);
    m_commentBtn->setTitle(IcomoonIcon::commentSquareOWithSize(kCommentGlyphSize).code());
    m_commentBtn->setTitleFont(IcomoonIcon::iconFontWithSize(kCommentGlyphSize));
    m_commentBtn->setTitleColor(Qt::white, platform::Button::State::Normal);
    m_commentBtn->setTitleColor(QColor::fromRgbF(1, 0.5, 0), platform::Button::State::Highlighted);
    m_bookmarkBtn = createButtonWithNormalImage(QStringLiteral("reader_top_bookmark_btn.png"),
                                                QStringLiteral("reader_top_bookmark_2_btn.png"), this);
    m_downloadBtn = createButtonWithNormalImage(QStringLiteral("reader_top_download_btn.png"),
                                                QStringLiteral("reader_top_download_2_btn.png"), this);
    m_refreshBtn = createButtonWithNormalImage(QStringLiteral("reader_refresh_normal.png"),
                                               QStringLiteral("reader_refresh_down.png"), this);
    m_badgeView = new MenuBadgeView(this);
    m_badgeView->layer()->setCornerRadius(kBadgeCornerRadius);
    m_badgeView->layer()->setMasksToBounds(true);
    m_badgeView->setFrame(QRectF(0, 0, kBadgeWidth, kBadgeHeight));
    const QPointer<TopActionMenuView> self(this);
    m_badgeView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                Q_EMIT self->commentSignal();
        },
        m_badgeView));

    m_localNovel = m_viewModel->isLocalNovel();
    m_countBinding = m_viewModel->commentCount().signal().subscribe([self](const qint64 &count) {
        if (self)
            self->m_badgeView->setText(QString::number(count));
    });

    connect(m_returnBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT exitSignal(); });
    connect(m_refreshBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT refreshSignal(); });
    connect(m_commentBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT commentSignal(); });
    connect(m_bookmarkBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT bookmarkSignal(); });
    connect(m_downloadBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT downloadSignal(); });

    // The layout is decided once per bar: a local book never shows the online buttons.
    m_commentBtn->setHidden(m_localNovel);
    m_downloadBtn->setHidden(m_localNovel);
    m_badgeView->setHidden(m_localNovel);
    layoutSubviews();
}

TopActionMenuView::~TopActionMenuView()
{
    m_countBinding.dispose();
}

void TopActionMenuView::layoutSubviews()
{
    const qreal width = bounds().width();
    const auto at = [](qreal right) { return QRectF(right - kButtonSide, kStatusBarHeight, kButtonSide, kButtonSide); };
    m_returnBtn->setFrame(QRectF(0, kStatusBarHeight, kButtonSide, kButtonSide));
    if (m_localNovel) {
        m_bookmarkBtn->setFrame(at(width));
        m_refreshBtn->setFrame(at(width - kButtonSide));
        return;
    }
    m_downloadBtn->setFrame(at(width));
    m_bookmarkBtn->setFrame(at(width - kButtonSide));
    m_commentBtn->setFrame(at(width - 2 * kButtonSide));
    m_refreshBtn->setFrame(at(width - 3 * kButtonSide));
    const qreal commentRight = width - 2 * kButtonSide;
    m_badgeView->setFrame(QRectF(commentRight - kBadgeWidth, kBadgeTop, kBadgeWidth, kBadgeHeight));
    m_badgeView->raise();
}
