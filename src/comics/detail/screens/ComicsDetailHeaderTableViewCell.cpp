#include "comics/detail/screens/ComicsDetailHeaderTableViewCell.h"

#include "detail/phone/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "library/phone/StoreFrontStyle.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"


namespace {
constexpr qreal kSide = 15;
} // namespace

ComicsDetailHeaderTableViewCell::ComicsDetailHeaderTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent), m_mainView(new platform::View),
      m_mainNameLabel(DetailLook::label(18, Qt::white)),
      m_mainStarView(new QKStarRatingView(QRectF(0, 0, 110, 12))),
      m_mainTypeLabel(DetailLook::label(10, Qt::white)),
      m_mainFinishStatusLabel(DetailLook::label(11, QColor(255, 255, 255, 220))),
      m_mainSignLabel(DetailLook::label(10, Qt::white)),
      m_mainAuthorLabel(DetailLook::label(12, QColor(255, 255, 255, 230))),
      m_mainInfoLabel1(DetailLook::label(11, QColor(255, 255, 255, 210))),
      m_mainInfoLabel2(DetailLook::label(11, QColor(255, 255, 255, 210))),
      m_mainCoverImageView(new platform::ImageView)
{
    setBackgroundColor(Qt::transparent);
    m_mainView->setBackgroundColor(Qt::transparent);
    m_mainStarView->setUserInteractionEnabled(false);
    m_mainStarView->setIsEnableChange(false);
    m_mainTypeLabel->setBackgroundColor(QColor(175, 92, 68));
    m_mainTypeLabel->layer()->setCornerRadius(3);
    m_mainTypeLabel->layer()->setMasksToBounds(true);
    m_mainSignLabel->layer()->setBorderWidth(0);
    m_mainSignLabel->setHidden(true);
    m_mainCoverImageView->setImage(StoreFrontStyle::defaultCover());
    for (platform::View *view : std::initializer_list<platform::View *>{
             m_mainCoverImageView, m_mainNameLabel, m_mainStarView, m_mainTypeLabel, m_mainFinishStatusLabel,
             m_mainSignLabel, m_mainAuthorLabel, m_mainInfoLabel1, m_mainInfoLabel2})
        m_mainView->addSubview(view);
    contentView()->addSubview(m_mainView);
}

QString ComicsDetailHeaderTableViewCell::popularityText(qint64 viewTimes)
{
    return localText(QStringLiteral("人气 / %1W").arg(double(viewTimes) / 10000, 0, 'f', 1));
}

void ComicsDetailHeaderTableViewCell::fillType(const QString &type)
{
    // The dots keep the label's rounded ends clear of the text.
    platform::TextAttributes dots;
    dots.font = AppFont::hyQiHei(10);
    dots.foregroundColor = Qt::transparent;
    platform::TextAttributes text = dots;
    text.foregroundColor = Qt::white;
    platform::AttributedString shown(QStringLiteral(".") + type + QStringLiteral("."), dots);
    shown.addAttributes(1, int(type.size()), text);
    m_mainTypeLabel->setAttributedText(shown);
}

void ComicsDetailHeaderTableViewCell::configCellData(const std::shared_ptr<ComicsDetailModel> &comic)
{
    if (!comic)
        return;
    m_dataModel = comic;
    m_mainNameLabel->setText(localText(comic->comicName));
    m_mainStarView->changeStarForegroundViewWithScore(double(comic->point));
    fillType(QStringLiteral("  %1  ").arg(localText(comic->typeName)));
    m_mainFinishStatusLabel->setText(localText(comic->isFinished ? "已完结" : "连载中"));
    m_mainAuthorLabel->setText(localText(QStringLiteral("漫画 / %1").arg(comic->authorName)));
    if (comic->originalAuthor.trimmed().isEmpty()) {
        m_mainInfoLabel1->setText(popularityText(comic->viewTimes));
    } else {
        m_mainInfoLabel1->setText(localText(QStringLiteral("原著 / %1").arg(comic->originalAuthor)));
        m_mainInfoLabel2->setText(popularityText(comic->viewTimes));
    }
    if (!comic->comicCover.isEmpty() && comic->comicCover != m_shownCover) {
        m_shownCover = comic->comicCover;
        CoverImageLoader::load(m_mainCoverImageView, m_shownCover, StoreFrontStyle::defaultCover());
    }
    setNeedsLayout();
}

void ComicsDetailHeaderTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_mainView->setFrame(bounds());
    m_mainCoverImageView->setFrame(QRectF(kSide, 16, 95, 126));
    const qreal x = kSide + 95 + 12;
    const qreal textWidth = w - x - kSide;
    m_mainNameLabel->setFrame(QRectF(x, 16, textWidth, 24));
    m_mainStarView->setFrame(QRectF(x, 46, 110, 12));
    const qreal typeWidth =
        platform::TextMeasure::boundingSize(m_mainTypeLabel->text(), AppFont::hyQiHei(10), 200).width() + 4;
    m_mainTypeLabel->setFrame(QRectF(x, 66, typeWidth, 16));
    m_mainFinishStatusLabel->setFrame(QRectF(x + typeWidth + 8, 66, 60, 16));
    m_mainSignLabel->setFrame(QRectF(x + typeWidth + 72, 66, 36, 16));
    m_mainAuthorLabel->setFrame(QRectF(x, 88, textWidth, 18));
    m_mainInfoLabel1->setFrame(QRectF(x, 108, textWidth, 16));
    m_mainInfoLabel2->setFrame(QRectF(x, 126, textWidth, 16));
}
