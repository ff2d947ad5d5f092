#include "download/screens/DownloadViewController.h"

#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "reader/engine/data/Book.h"
#include "reader/menus/ChapterDirectory.h"
#include "shell/LocaleService.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
const QColor kPriceDigits = QColor::fromRgbF(1.0, 0.4, 0.0);
constexpr qreal kGlyphSize = 25;
} // namespace

DownloadViewController *DownloadViewController::instanceWithArguments(const QVariantMap &arguments)
{
    const auto book = arguments.value(QStringLiteral("book")).value<std::shared_ptr<Book>>();
    if (!book || book->isLocal() || book->_id <= 0)
        return nullptr;
    return new DownloadViewController(book);
}

DownloadViewController::DownloadViewController(std::shared_ptr<Book> book)
    : DownloadViewController(std::make_unique<NovelDownloadViewModel>(std::move(book)))
{
}

DownloadViewController::DownloadViewController(std::unique_ptr<NovelDownloadViewModel> model) : m_viewModel(std::move(model))
{
    m_viewModel->setListener(this);
}

DownloadViewController::~DownloadViewController()
{
    m_viewModel->setListener(nullptr);
}

void DownloadViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navLeftBtn()->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")), platform::Button::State::Normal);
    navLeftBtn()->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    connect(navLeftBtn(), &platform::Button::touchUpInside, this, [this] { exitVC(); });
    navLeftBtn()->show();
    navTitleLabel()->setText(localText(QStringLiteral("选择章节")));

    m_tableView = new QKTableView(QRectF(), platform::TableView::Style::Plain, contentView());
    m_tableView->registerClass<ChapterTableViewCell>(ChapterTableViewCell::kReuseIdentifier);
    m_tableView->registerHeaderFooterClass<VolumeHeaderView>(VolumeHeaderView::kReuseIdentifier);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setSectionHeaderHeight(kRowHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setEnableRefresh(true);
    m_tableView->setEnableLoadMore(false);
    m_tableView->setWhenRefreshStart([this] { m_viewModel->reloadDirOnline(); });

    m_menuView = new platform::View(contentView());
    const QString barImage = platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png");
    m_menuView->setBackgroundColor(QBrush(platform::imageNamed(barImage)));
    m_seleteIconLabel = new platform::Label(m_menuView);
    m_seleteIconLabel->setFont(IcomoonIcon::iconFontWithSize(kGlyphSize));
    m_seleteIconLabel->setTextColor(Qt::white);
    m_seleteIconLabel->setTextAlignment(Qt::AlignCenter);
    m_seleteLabel = new platform::Label(m_menuView);
    m_seleteLabel->setFont(AppFont::hyQiHei(15));
    m_seleteLabel->setTextColor(Qt::white);
    m_priceLabel = new platform::Label(m_menuView);
    m_buyLabel = new platform::Label(m_menuView);
    m_buyLabel->setFont(AppFont::hyQiHei(16));
    m_buyLabel->setTextColor(Qt::white);
    m_buyLabel->setTextAlignment(Qt::AlignCenter);
    // The two halves of the bar take the taps; the labels under them only show.
    m_selectAllButton = new platform::Button(m_menuView);
    m_actionButton = new platform::Button(m_menuView);
    connect(m_selectAllButton, &platform::Button::touchUpInside, this, [this] { tapSelectAll(); });
    connect(m_actionButton, &platform::Button::touchUpInside, this, [this] { tapAction(); });

    updateBar();
    viewDidLayoutSubviews();
    m_viewModel->start();
}

void DownloadViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    m_viewModel->reloadCategoryData();
}

void DownloadViewController::viewDidAppear(bool animated)
{
    ZRBaseViewController::viewDidAppear(animated);
    // Opened from a reader held sideways, the phone's list stands upright again.
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void DownloadViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_tableView)
        return;
    const QRectF box = contentView()->bounds();
    m_tableView->setFrame(QRectF(0, 0, box.width(), box.height() - kBarHeight));
    m_menuView->setFrame(QRectF(0, box.height() - kBarHeight, box.width(), kBarHeight));
    const qreal half = box.width() / 2;
    m_seleteIconLabel->setFrame(QRectF(15, 0, 30, kBarHeight));
    m_seleteLabel->setFrame(QRectF(50, 0, half - 50, kBarHeight));
    m_priceLabel->setFrame(QRectF(half, 0, half / 2, kBarHeight));
    m_buyLabel->setFrame(m_viewModel->isVip() ? QRectF(half + half / 2, 0, half / 2, kBarHeight)
                                              : QRectF(half, 0, half, kBarHeight));
    m_selectAllButton->setFrame(QRectF(0, 0, half, kBarHeight));
    m_actionButton->setFrame(QRectF(half, 0, half, kBarHeight));
}

void DownloadViewController::updateBar()
{
    m_seleteLabel->setText(m_viewModel->selectAllTitle());
    m_seleteIconLabel->setText(QString(m_viewModel->selectAllGlyph()));
    m_buyLabel->setText(m_viewModel->actionTitle());
    m_priceLabel->setHidden(!m_viewModel->isVip());
    const QString price = m_viewModel->priceText();
    platform::TextAttributes plain;
    plain.font = AppFont::hyQiHei(14);
    plain.foregroundColor = Qt::white;
    plain.alignment = Qt::AlignCenter;
    platform::AttributedString text(price, plain);
    const QRegularExpressionMatch digits = QRegularExpression(QStringLiteral("[0-9]+")).match(price);
    if (digits.hasMatch()) {
        platform::TextAttributes red;
        red.foregroundColor = kPriceDigits;
        text.addAttributes(int(digits.capturedStart()), int(digits.capturedLength()), red);
    }
    m_priceLabel->setAttributedText(text);
    viewDidLayoutSubviews();
}

QWidget *DownloadViewController::tipHost()
{
    return view();
}

void DownloadViewController::tapSelectAll()
{
    m_viewModel->tapSelectAll();
}

void DownloadViewController::tapAction()
{
    m_viewModel->tapAction();
}

void DownloadViewController::exitVC()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

int DownloadViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return m_viewModel->sections();
}

int DownloadViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    return m_viewModel->rowsOfSections(section);
}

platform::TableViewCell *DownloadViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ChapterTableViewCell *>(
        tableView->dequeueReusableCell(ChapterTableViewCell::kReuseIdentifier, indexPath));
    const Article *chapter = m_viewModel->chapterAt(indexPath);
    if (!chapter)
        return cell;
    cell->enableSelect(true);
    cell->titleLabel()->setText(chapter->title4Local());
    ChapterDirectory::RowLook look = ChapterDirectory::rowLook(*chapter, false);
    // Unlike the directory, this list marks a paid VIP chapter as paid only: its tick
    // tells that it is stored.
    if (chapter->isVip != 0 && chapter->needFireMoney == 0)
        look.statusText.clear();
    cell->titleLabel()->setTextColor(look.title);
    cell->statusLabel()->setTextColor(look.status);
    cell->statusLabel()->setText(look.statusText);
    cell->setDownloadSelected(chapter->isDownload == 1 || m_viewModel->isChapterSelected(chapter->_id));
    cell->setArticle(*chapter);
    return cell;
}

platform::View *DownloadViewController::viewForHeaderInSection(platform::TableView *tableView, int section)
{
    auto *header = static_cast<VolumeHeaderView *>(
        tableView->dequeueReusableHeaderFooterView(VolumeHeaderView::kReuseIdentifier));
    if (section < 0 || section >= m_viewModel->volumeList().size())
        return header;
    const ::Chapter &volume = m_viewModel->volumeList().at(section);
    header->enableSelect(true);
    header->setChapter(volume);
    header->setDownloadSelected(m_viewModel->isVolumeSelected(volume._id));
    header->titleLabel()->setText(volume.title4Local());
    header->setDelegate(this);
    return header;
}

void DownloadViewController::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const Article *chapter = m_viewModel->chapterAt(indexPath);
    if (!chapter)
        return;
    const Article tapped = *chapter;
    m_viewModel->tapChapter(tapped);
    if (auto *cell = dynamic_cast<ChapterTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->setDownloadSelected(tapped.isDownload == 1 || m_viewModel->isChapterSelected(tapped._id));
    if (auto *header = dynamic_cast<VolumeHeaderView *>(tableView->headerViewForSection(indexPath.section)))
        header->setDownloadSelected(m_viewModel->isVolumeSelected(header->chapter()._id));
}

void DownloadViewController::tapVolumeHeaderView(VolumeHeaderView *header)
{
    m_viewModel->tapVolume(header->chapter());
}

void DownloadViewController::downloadModelShowTip(NovelDownloadViewModel::Tip tip, const QString &text)
{
    // A tip never takes the place of one still being read (the short balance's warning,
    // then the hand-over's tip): it follows once the other has had its time.
    const qint64 now = platform::MainClock::now();
    const qint64 start = std::max(now, m_tipShownUntil);
    const double seconds = tip == NovelDownloadViewModel::Tip::Fast     ? UIViewHudTips::fastTipSeconds
                           : tip == NovelDownloadViewModel::Tip::Normal ? UIViewHudTips::normalTipSeconds
                                                                        : UIViewHudTips::slowTipSeconds;
    m_tipShownUntil = start + qint64(seconds * 1e9);
    if (start == now)
        return showTipNow(tip, text);
    platform::MainClock::after(
        std::chrono::nanoseconds(start - now), [this, tip, text] { showTipNow(tip, text); }, this);
}

void DownloadViewController::showTipNow(NovelDownloadViewModel::Tip tip, const QString &text)
{
    switch (tip) {
    case NovelDownloadViewModel::Tip::Fast: UIViewHudTips::hud_showFastTips(tipHost(), text); break;
    case NovelDownloadViewModel::Tip::Normal: UIViewHudTips::hud_showNormalTips(tipHost(), text); break;
    case NovelDownloadViewModel::Tip::Slow: UIViewHudTips::hud_showSlowTips(tipHost(), text); break;
    }
}

void DownloadViewController::downloadModelShowHud(const QString &text)
{
    if (text.isEmpty())
        UIViewHudTips::hud_show(view());
    else
        UIViewHudTips::hud_showMessage(view(), text);
}

void DownloadViewController::downloadModelHideHud()
{
    UIViewHudTips::hud_hide(view());
}

void DownloadViewController::downloadModelReload()
{
    updateBar();
    m_tableView->reloadData();
}

void DownloadViewController::downloadModelPriceChanged()
{
    updateBar();
}

void DownloadViewController::downloadModelFinishRefresh()
{
    m_tableView->finishLoading();
}
