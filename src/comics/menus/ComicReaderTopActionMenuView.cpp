#include "comics/menus/ComicReaderTopActionMenuView.h"

#include "comics/detail/ComicsDetailActionViewModel.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "data/api/ApiResponse.h"
#include "data/api/ComiscApiManager.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/MenuBadgeView.h"
#include "foundation/widgets/MenuImageButton.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"

#include <QPointer>

namespace {

constexpr qreal kStatusBarHeight = 20;
constexpr qreal kGlyphSize = 17;
constexpr qreal kBadgeTop = 30;
constexpr qreal kBadgeWidth = 26;
constexpr qreal kBadgeHeight = 8;
const QColor kOrange = QColor::fromRgbF(1, 0.5, 0);

} // namespace

// ---- ComicReaderTopActionMenuViewModel ----

ComicReaderTopActionMenuViewModel::ComicReaderTopActionMenuViewModel(std::shared_ptr<ComicsDetailModel> model)
    : m_model(std::move(model))
{
    Q_ASSERT(m_model);
    m_detailActionViewModel = std::make_unique<ComicsDetailActionViewModel>(m_model->comicId);
    m_detailActionViewModel->loadPockets();
    loadCmtCount();
    followPocket();
}

ComicReaderTopActionMenuViewModel::~ComicReaderTopActionMenuViewModel()
{
    for (const platform::reactive::Disposable &subscription : std::as_const(m_subscriptions))
        subscription.dispose();
}

std::optional<qint64> ComicReaderTopActionMenuViewModel::commentCountOf(const ApiResponse &response)
{
    if (!response.accepted(AnswerRule::HttpStatus))
        return std::nullopt;
    return response.headerField(QStringLiteral("X-Total-Count")).toLongLong();
}

void ComicReaderTopActionMenuViewModel::loadCmtCount()
{
    const QPointer<const QObject> guard(m_lifetime.guard());
    m_subscriptions
        << ComiscApiManager::loadComicsCmtsCountWith(m_model->comicId).subscribe([this, guard](const ApiResponse &response) {
               if (!guard)
                   return;
               if (const std::optional<qint64> count = commentCountOf(response))
                   m_commentCount.setValue(*count);
           });
}

void ComicReaderTopActionMenuViewModel::followPocket()
{
    // The action model tells of its collected state on its two answers.
    m_isMark.setValue(m_detailActionViewModel->inPocket());
    const QPointer<const QObject> guard(m_lifetime.guard());
    const auto follow = [this, guard](const QString &) {
        if (guard)
            m_isMark.setValue(m_detailActionViewModel->inPocket());
    };
    m_subscriptions << m_detailActionViewModel->loadPocketSignal().subscribe(follow);
    m_subscriptions << m_detailActionViewModel->addToPocketSignal().subscribe(follow);
}

void ComicReaderTopActionMenuViewModel::addComicToPocket()
{
    if (!m_detailActionViewModel)
        return;
    const std::shared_ptr<Pocket> pocket = m_detailActionViewModel->comicsPocket();
    m_detailActionViewModel->addToPocket(pocket ? pocket->pocketId : 0);
}

// ---- ComicReaderTopActionMenuView ----

ComicReaderTopActionMenuView::ComicReaderTopActionMenuView(std::shared_ptr<ComicReaderTopActionMenuViewModel> viewModel,
                                                           QWidget *parent)
    : View(parent), m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    const QImage tile = platform::imageNamed(platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png")
                                                                          : QStringLiteral("menu_bg_hp.png"));
    setBackgroundColor(tile.isNull() ? QBrush(Palette::menuShade) : QBrush(tile));

    m_returnBtn = MenuImageButton::create(QStringLiteral("reader_top_return_btn.png"),
                                          QStringLiteral("reader_top_return_2_btn.png"), this);
    m_commentBtn = new platform::Button(this);
    m_commentBtn->setTitle(IcomoonIcon::commentSquareOWithSize(kGlyphSize).code());
    m_commentBtn->setTitleFont(IcomoonIcon::iconFontWithSize(kGlyphSize));
    m_commentBtn->setTitleColor(Qt::white, platform::Button::State::Normal);
    m_commentBtn->setTitleColor(kOrange, platform::Button::State::Highlighted);
    m_shareBtn = MenuImageButton::create(QStringLiteral("audio_share.png"), QStringLiteral("audio_share.png"), this);
    m_downloadBtn = MenuImageButton::create(QStringLiteral("reader_top_download_btn.png"),
                                            QStringLiteral("reader_top_download_2_btn.png"), this);
    m_markBtn = new platform::Button(this);
    m_markBtn->setTitle(IcomoonIcon::heartWithSize(kGlyphSize).code());
    m_markBtn->setTitleFont(IcomoonIcon::iconFontWithSize(kGlyphSize));
    m_markBtn->setTitleColor(Qt::white, platform::Button::State::Normal);
    m_markBtn->setTitleColor(kOrange, platform::Button::State::Highlighted);
    m_markBtn->setTitleColor(kOrange, platform::Button::State::Selected);

    m_badgeView = new MenuBadgeView(this);
    m_badgeView->setBadgeColor(QColor::fromRgbF(1.0, 105 / 255.0, 0, 1));
    m_badgeView->layer()->setCornerRadius(4);
    m_badgeView->layer()->setMasksToBounds(true);
    const QPointer<ComicReaderTopActionMenuView> self(this);
    m_badgeView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                Q_EMIT self->commentSignal();
        },
        m_badgeView));

    m_bindings << m_viewModel->commentCount().signal().subscribe([self](const qint64 &count) {
        if (self)
            self->m_badgeView->setText(QString::number(count));
    });
    m_bindings << m_viewModel->isMark().signal().subscribe([self](const bool &mark) {
        if (self)
            self->m_markBtn->setSelected(mark);
    });

    connect(m_returnBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT exitSignal(); });
    connect(m_commentBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT commentSignal(); });
    connect(m_shareBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT shareSignal(); });
    connect(m_downloadBtn, &platform::Button::touchUpInside, this, [this] { Q_EMIT downloadSignal(); });
    connect(m_markBtn, &platform::Button::touchUpInside, this, [this] { addComicToPocket(); });
    layoutSubviews();
}

ComicReaderTopActionMenuView::~ComicReaderTopActionMenuView()
{
    for (const platform::reactive::Disposable &binding : std::as_const(m_bindings))
        binding.dispose();
}

void ComicReaderTopActionMenuView::addComicToPocket()
{
    // A collected comic cannot be taken off the shelf from the reader.
    if (m_markBtn->isSelected())
        return;
    m_viewModel->addComicToPocket();
}

void ComicReaderTopActionMenuView::layoutSubviews()
{
    const qreal width = bounds().width();
    const auto at = [](qreal right) { return QRectF(right - kButtonSide, kStatusBarHeight, kButtonSide, kButtonSide); };
    m_returnBtn->setFrame(QRectF(0, kStatusBarHeight, kButtonSide, kButtonSide));
    m_shareBtn->setFrame(at(width));
    m_commentBtn->setFrame(at(width - kButtonSide));
    m_downloadBtn->setFrame(at(width - 2 * kButtonSide));
    m_markBtn->setFrame(at(width - 3 * kButtonSide));
    m_badgeView->setFrame(QRectF(width - kButtonSide - kBadgeWidth, kBadgeTop, kBadgeWidth, kBadgeHeight));
    m_badgeView->raise();
}
