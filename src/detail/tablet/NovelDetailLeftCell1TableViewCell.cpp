#include "detail/tablet/NovelDetailLeftCell1TableViewCell.h"

#include "detail/tablet/NovelDetailCounts.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "library/records/BookLibNovel.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

const QColor kText(220, 220, 220);
const QColor kLine(90, 90, 90);

struct ActionLook {
    const char *name;
    char16_t glyph;
    const QString *countKey; // none for the bounty
};

ActionLook lookOf(qint64 action)
{
    switch (action) {
    case NovelDetailLeftCell1TableViewCell::Favourite: return {"收藏", 0xF004, &NovelDetailCounts::markCount};
    case NovelDetailLeftCell1TableViewCell::Like: return {"赞", 0xF164, &NovelDetailCounts::fav};
    case NovelDetailLeftCell1TableViewCell::Bounty: return {"打赏", 0xF1C0, nullptr};
    case NovelDetailLeftCell1TableViewCell::Ticket: return {"月票", 0xF02C, &NovelDetailCounts::ticket};
    default: return {"评分", 0xF005, &NovelDetailCounts::pointCount};
    }
}

} // namespace

// --- One button -------------------------------------------------------------------------------

NovelDetailLeftCell1CollectionViewCell::NovelDetailLeftCell1CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_iconButton(new platform::Button),
      m_nameLabel(new platform::Label),
      m_countLabel(new platform::Label),
      m_addOneLabel(new platform::Label),
      m_splitLineView(new platform::View)
{
    setBackgroundColor(Qt::transparent);
    m_iconButton->setTitleFont(IcomoonIcon::iconFontWithSize(22));
    m_iconButton->setTitleColor(kText);
    // The whole cell takes the tap.
    m_iconButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_nameLabel->setFont(AppFont::hyQiHei(13));
    m_nameLabel->setTextColor(kText);
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    m_countLabel->setFont(AppFont::hyQiHei(9));
    m_countLabel->setTextColor(Palette::actionOrange);
    m_countLabel->setTextAlignment(Qt::AlignCenter);
    m_addOneLabel->setFont(AppFont::hyQiHei(14));
    m_addOneLabel->setTextColor(Palette::actionOrange);
    m_addOneLabel->setText(QStringLiteral("+1"));
    m_addOneLabel->setHidden(true);
    m_addOneLabel->setAlpha(0);
    m_splitLineView->setBackgroundColor(kLine);
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_iconButton, m_nameLabel, m_countLabel, m_splitLineView, m_addOneLabel})
        contentView()->addSubview(part);
}

void NovelDetailLeftCell1CollectionViewCell::setContent(const QString &name, qint64 count, const QString &imageString)
{
    m_iconButton->setTitle(imageString);
    m_nameLabel->setText(localText(name));
    if (count < 0) {
        m_countLabel->setText(QString());
    } else {
        m_countLabel->setText(QString::number(count));
        m_userFavCount = count;
    }
    setNeedsLayout();
}

void NovelDetailLeftCell1CollectionViewCell::ReSetAddOneLabelFrame()
{
    const QRectF count = m_countLabel->frame();
    // The label is placed by the count label's own bounds, not its frame: over the icon.
    m_addOneLabel->setFrame(QRectF((frame().width() - count.width()) / 2 + 10, m_countLabel->bounds().top() + 20, 25, 21));
}

void NovelDetailLeftCell1CollectionViewCell::displayRowLabel()
{
    if (m_countLabel->text().toLongLong() > m_userFavCount)
        return;
    ReSetAddOneLabelFrame();
    m_addOneLabel->setHidden(false);
    m_addOneLabel->setAlpha(1);
    m_addOneLabel->raise();
    const QRectF start = m_addOneLabel->frame();
    m_countLabel->setText(QString::number(m_userFavCount + 1));
    QPointer<NovelDetailLeftCell1CollectionViewCell> self(this);
    platform::Animation(1.0).alpha(m_addOneLabel, 0).frame(m_addOneLabel, start.translated(0, -40)).start([self, start] {
        if (!self)
            return;
        self->m_addOneLabel->setHidden(true);
        self->m_addOneLabel->setFrame(start);
    });
}

void NovelDetailLeftCell1CollectionViewCell::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    contentView()->setFrame(bounds());
    m_iconButton->setFrame(QRectF(0, 14, w, 30));
    m_nameLabel->setFrame(QRectF(0, 48, w, 20));
    m_countLabel->setFrame(QRectF(0, 68, w, 16));
    m_splitLineView->setFrame(QRectF(0, (h - 40) / 2, 1, 40));
}

// --- The row ----------------------------------------------------------------------------------

NovelDetailLeftCell1TableViewCell::NovelDetailLeftCell1TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent), m_collectionView(new platform::CollectionView)
{
    setBackgroundColor(Qt::transparent);
    setSeparatorColor(Qt::transparent);
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setSectionInset({5, 1, 5, 9});
    layout->setMinimumLineSpacing(1);
    layout->setMinimumInteritemSpacing(0);
    m_collectionView->setCollectionViewLayout(std::move(layout));
    m_collectionView->setBackgroundColor(Qt::transparent);
    m_collectionView->registerClass<NovelDetailLeftCell1CollectionViewCell>(NovelDetailLeftCell1CollectionViewCell::reuseId);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    contentView()->addSubview(m_collectionView);
}

QList<qint64> NovelDetailLeftCell1TableViewCell::actionsFor(qint64 authorId)
{
    if (authorId < 1)
        return {Favourite, Like, Score};
    return {Favourite, Like, Bounty, Ticket, Score};
}

QList<qint64> NovelDetailLeftCell1TableViewCell::actions() const
{
    return actionsFor(m_novelDetail ? m_novelDetail->authorId() : -1);
}

NovelDetailLeftCell1CollectionViewCell *NovelDetailLeftCell1TableViewCell::buttonFor(qint64 action) const
{
    const qsizetype item = actions().indexOf(action);
    if (item < 0)
        return nullptr;
    return dynamic_cast<NovelDetailLeftCell1CollectionViewCell *>(
        m_collectionView->cellForItemAtIndexPath(platform::IndexPath::forItem(int(item), 0)));
}

int NovelDetailLeftCell1TableViewCell::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(actions().size());
}

platform::CollectionViewCell *NovelDetailLeftCell1TableViewCell::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                        const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<NovelDetailLeftCell1CollectionViewCell *>(
        collectionView->dequeueReusableCell(NovelDetailLeftCell1CollectionViewCell::reuseId, indexPath));
    const qint64 action = actions().value(indexPath.item(), Score);
    const ActionLook look = lookOf(action);
    const qint64 count = look.countKey && m_novelDetail ? NovelDetailCounts::count(*m_novelDetail, *look.countKey) : -1;
    cell->setContent(QString::fromUtf8(look.name), count, QStringLiteral(" ") + QChar(look.glyph));
    cell->splitLineView()->setHidden(indexPath.item() == 0);
    return cell;
}

QSizeF NovelDetailLeftCell1TableViewCell::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                                 const platform::IndexPath &)
{
    return actions().size() == 3 ? QSizeF(66, 100) : QSizeF(40, 100);
}

void NovelDetailLeftCell1TableViewCell::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                                 const platform::IndexPath &indexPath)
{
    const QList<qint64> shown = actions();
    if (!m_delegate || indexPath.item() < 0 || indexPath.item() >= shown.size())
        return;
    auto *cell = dynamic_cast<NovelDetailLeftCell1CollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    m_delegate->novelDetailLeftCell1TableViewCellSelect(cell, shown.at(indexPath.item()));
}

void NovelDetailLeftCell1TableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    m_collectionView->setFrame(contentView()->bounds());
}
