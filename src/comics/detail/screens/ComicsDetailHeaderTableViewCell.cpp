#include "comics/detail/screens/ComicsDetailHeaderTableViewCell.h"

#include "detail/kit/DetailLook.h"
#include "foundation/values/AppFont.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

ComicsDetailHeaderTableViewCell::ComicsDetailHeaderTableViewCell(QWidget *parent)
    : platform::TableViewCell(QString(), parent),
      m_mainInfoLabel1(DetailLook::label(11, QColor(255, 255, 255, 210))),
      m_mainInfoLabel2(DetailLook::label(11, QColor(255, 255, 255, 210)))
{
    setBackgroundColor(Qt::transparent);
    m_head.main->addSubview(m_mainInfoLabel1);
    m_head.main->addSubview(m_mainInfoLabel2);
    contentView()->addSubview(m_head.main);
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
    m_head.type->setAttributedText(shown);
}

void ComicsDetailHeaderTableViewCell::configCellData(const std::shared_ptr<ComicsDetailModel> &comic)
{
    if (!comic)
        return;
    m_dataModel = comic;
    m_head.name->setText(localText(comic->comicName));
    m_head.stars->changeStarForegroundViewWithScore(double(comic->point));
    fillType(QStringLiteral("  %1  ").arg(localText(comic->typeName)));
    m_head.state->setText(localText(comic->isFinished ? "已完结" : "连载中"));
    m_head.author->setText(localText(QStringLiteral("漫画 / %1").arg(comic->authorName)));
    if (comic->originalAuthor.trimmed().isEmpty()) {
        m_mainInfoLabel1->setText(popularityText(comic->viewTimes));
    } else {
        m_mainInfoLabel1->setText(localText(QStringLiteral("原著 / %1").arg(comic->originalAuthor)));
        m_mainInfoLabel2->setText(popularityText(comic->viewTimes));
    }
    if (!comic->comicCover.isEmpty() && comic->comicCover != m_shownCover) {
        m_shownCover = comic->comicCover;
        CoverImageLoader::load(m_head.cover, m_shownCover, StoreFrontStyle::defaultCover());
    }
    setNeedsLayout();
}

void ComicsDetailHeaderTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_head.main->setFrame(bounds());
    const qreal x = m_head.layout(w, {16, QSizeF(95, 126), 4, 60});
    const qreal textWidth = w - x - DetailHeaderViews::kSide;
    m_mainInfoLabel1->setFrame(QRectF(x, 108, textWidth, 16));
    m_mainInfoLabel2->setFrame(QRectF(x, 126, textWidth, 16));
}
