#include "comics/detail/screens/ComicsDetailDirCells.h"

#include "comics/detail/ComicsChapterTile.h"
#include "comics/detail/ComicsDetailTable.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicsService.h"
#include "detail/phone/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "library/phone/StoreFrontStyle.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "platform/Screen.h"

#include <cmath>

using ComicsDetailTable::ChapterGrid;
using StoreFrontStyle::localString;

namespace {

const QString kTitleKey = QStringLiteral("chapterTitle");
const QString kPathKey = QStringLiteral("pathName");

void roundTile(platform::View *view)
{
    view->layer()->setMasksToBounds(true);
    view->layer()->setBorderWidth(DetailLook::hairline());
    view->layer()->setBorderColor(ComicsChapterTile::borderColor());
}

} // namespace

// --- Tile -----------------------------------------------------------------------------------------

ComicsDetailDirContentCollectionViewCell::ComicsDetailDirContentCollectionViewCell(const QString &reuseIdentifier,
                                                                                   QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent), m_titleLabel(DetailLook::label(13, Palette::textGrey)),
      m_normalBGView(new platform::View), m_selectedBGView(new platform::View)
{
    m_normalBGView->setBackgroundColor(Qt::white);
    m_selectedBGView->setBackgroundColor(ComicsChapterTile::markColor());
    roundTile(m_normalBGView);
    roundTile(m_selectedBGView);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(m_normalBGView);
    contentView()->addSubview(m_selectedBGView);
    contentView()->addSubview(m_titleLabel);
    configCellData(QString(), false);
}

void ComicsDetailDirContentCollectionViewCell::configCellData(const QString &title, bool isSelected)
{
    configCellData(title, isSelected, false);
    m_selectedBGView->setBackgroundColor(ComicsChapterTile::markColor());
}

void ComicsDetailDirContentCollectionViewCell::configCellData(const QString &title, bool isSelected, bool isDownloaded)
{
    using ComicsChapterTile::State;
    const State state = ComicsChapterTile::state(isSelected, isDownloaded);
    m_titleLabel->setText(localString(ComicsChapterTile::shownTitle(title)));
    m_titleLabel->setTextColor(ComicsChapterTile::titleColor(state));
    m_normalBGView->setHidden(state != State::Plain);
    m_selectedBGView->setHidden(state == State::Plain);
    m_selectedBGView->setBackgroundColor(state == State::Selected ? ComicsChapterTile::selectedColor()
                                                                  : ComicsChapterTile::markColor());
}

void ComicsDetailDirContentCollectionViewCell::layoutSubviews()
{
    const QRectF box = bounds();
    contentView()->setFrame(box);
    // A little air between neighbouring tiles, each with fully rounded ends.
    const QRectF tile = box.adjusted(4, 5, -4, -5);
    for (platform::View *background : {m_normalBGView, m_selectedBGView}) {
        background->setFrame(tile);
        background->layer()->setCornerRadius(tile.height() / 2);
    }
    m_titleLabel->setFrame(tile);
}

// --- Grid row -------------------------------------------------------------------------------------

ComicsDetailDirContentTableViewCell::ComicsDetailDirContentTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_colCount(ChapterGrid::columnsFor(platform::Screen::mainBounds().width()))
{
    setBackgroundColor(Qt::white);
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    m_collectionView = new platform::CollectionView(QRectF(), std::move(layout));
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerClass<ComicsDetailDirContentCollectionViewCell>(
        ComicsDetailDirContentCollectionViewCell::reuseId);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    contentView()->addSubview(m_collectionView);
}

ComicsDetailDirContentTableViewCell::~ComicsDetailDirContentTableViewCell()
{
    m_delegate = nullptr;
    m_collectionView->setDataSource(nullptr);
    m_collectionView->setDelegate(nullptr);
}

void ComicsDetailDirContentTableViewCell::configCellData(const QVariantList &chapters, qint64 comicId)
{
    if (chapters.isEmpty())
        return;
    m_dataArray = chapters;
    if (const auto visit = ComicsService::sharedInstance().comicVisitsWithId(comicId))
        m_pathName = visit->chapterPath;
    m_collectionView->reloadData();
}

qreal ComicsDetailDirContentTableViewCell::getDefaultHeight() const
{
    return ChapterGrid::defaultHeight();
}

qreal ComicsDetailDirContentTableViewCell::getContentHeight()
{
    m_height = ChapterGrid::contentHeight(m_dataArray.size(), m_colCount);
    return m_height + 20;
}

int ComicsDetailDirContentTableViewCell::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_dataArray.size());
}

platform::CollectionViewCell *ComicsDetailDirContentTableViewCell::cellForItemAtIndexPath(
    platform::CollectionView *collectionView, const platform::IndexPath &indexPath)
{
    auto *tile = static_cast<ComicsDetailDirContentCollectionViewCell *>(
        collectionView->dequeueReusableCell(ComicsDetailDirContentCollectionViewCell::reuseId, indexPath));
    if (indexPath.row < m_dataArray.size()) {
        const QVariantMap chapter = m_dataArray.at(indexPath.row).toMap();
        tile->configCellData(chapter.value(kTitleKey).toString(),
                             !m_pathName.isEmpty() && m_pathName == chapter.value(kPathKey).toString());
    }
    return tile;
}

QSizeF ComicsDetailDirContentTableViewCell::sizeForItemAtIndexPath(platform::CollectionView *,
                                                                   platform::CollectionViewLayout *,
                                                                   const platform::IndexPath &)
{
    return {ChapterGrid::tileWidth(platform::Screen::mainBounds().width(), m_colCount), ChapterGrid::kLineHeight};
}

void ComicsDetailDirContentTableViewCell::didSelectItemAtIndexPath(platform::CollectionView *,
                                                                   const platform::IndexPath &indexPath)
{
    if (!m_tilesEnabled || indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    const QVariantMap chapter = m_dataArray.at(indexPath.row).toMap();
    // The mark moves only when the row is configured again, after reading.
    m_pathName = chapter.value(kPathKey).toString();
    if (m_delegate)
        m_delegate->comicsDetailDirContentTableViewCellDelegteTapCell(chapter);
}

void ComicsDetailDirContentTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal width = ChapterGrid::tileWidth(platform::Screen::mainBounds().width(), m_colCount) * m_colCount;
    // Whole lines only: a collapsed grid shows no part of its fourth line.
    const qreal lines = std::floor(std::max<qreal>(frame().height() - 20, 0) / ChapterGrid::kLineHeight);
    m_collectionView->setFrame(QRectF((frame().width() - width) / 2, 10, width, lines * ChapterGrid::kLineHeight));
}

// --- Header row -----------------------------------------------------------------------------------

ComicsDetailDirHeaderTableViewCell::ComicsDetailDirHeaderTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_titleLabel(DetailLook::label(15, DetailLook::grey(0.2))),
      m_timeLabel(DetailLook::label(12, DetailLook::grey(0.6))), m_descLabel(DetailLook::label(12, DetailLook::grey(0.4))),
      m_iconLabel(DetailLook::label(12, DetailLook::grey(0.4))), m_orderButton(new platform::Button)
{
    setBackgroundColor(Qt::white);
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(14));
    m_descLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_orderButton, &platform::Button::touchUpInside, this, [this] { myBtnPress(); });
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_titleLabel, m_timeLabel, m_descLabel, m_iconLabel, m_orderButton})
        contentView()->addSubview(part);
    m_titleLabel->setText(localString("目录列表"));
    showOrder();
}

void ComicsDetailDirHeaderTableViewCell::conifgCellData(const QString &title, qint64 totalChaps,
                                                        const QString &timeLabelText)
{
    m_titleLabel->setText(localString(title));
    m_timeLabel->setText(localString(QStringLiteral("共%1话 %2").arg(totalChaps).arg(timeLabelText)));
}

void ComicsDetailDirHeaderTableViewCell::showOrder()
{
    m_iconLabel->setText(m_isDesc ? QStringLiteral("\ue097") : QStringLiteral("\ue096"));
    m_descLabel->setText(localString(m_isDesc ? "正序" : "倒序"));
}

void ComicsDetailDirHeaderTableViewCell::myBtnPress()
{
    m_isDesc = !m_isDesc;
    showOrder();
    if (m_delegate)
        m_delegate->comicsDetailDirHeaderTableViewCellOrderByChange(m_isDesc);
}

void ComicsDetailDirHeaderTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_titleLabel->setFrame(QRectF(15, 0, 80, h));
    m_timeLabel->setFrame(QRectF(95, 0, w - 95 - 90, h));
    m_descLabel->setFrame(QRectF(w - 85, 0, 50, h));
    m_iconLabel->setFrame(QRectF(w - 32, 0, 20, h));
    m_orderButton->setFrame(QRectF(w - 90, 0, 90, h));
}

// --- Show-all row ---------------------------------------------------------------------------------

ComicsDetailDirFooterTableViewCell::ComicsDetailDirFooterTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_titleLabel(DetailLook::label(13, DetailLook::grey(0.4)))
{
    setBackgroundColor(Qt::white);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setText(localString("查看全部章节"));
    contentView()->addSubview(m_titleLabel);
}

void ComicsDetailDirFooterTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    m_titleLabel->setFrame(bounds());
}
