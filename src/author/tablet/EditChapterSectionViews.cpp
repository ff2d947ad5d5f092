#include "author/tablet/EditChapterSectionViews.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

namespace {
constexpr qreal kAccessoryWidth = 30;
} // namespace

EditChapterSectionView::EditChapterSectionView(const QString &reuseIdentifier, QWidget *parent, const QColor &background)
    : platform::TableViewHeaderFooterView(reuseIdentifier, parent)
{
    setBackgroundColor(background);
    contentView()->setBackgroundColor(background);
    addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { tapped(); }, this));
}

EditChapterSectionHeadTableViewCell::EditChapterSectionHeadTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : EditChapterSectionView(reuseIdentifier, parent, Palette::pageGrey)
{
    m_nameLabel = AccountScreenKit::makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(14), Palette::textDark);
}

void EditChapterSectionHeadTableViewCell::tapped()
{
    if (m_delegate)
        m_delegate->EditChapterSectionHeadTableViewCellDidSelect(section());
}

EditChapterSectionHeadTableViewCell::~EditChapterSectionHeadTableViewCell()
{
    m_delegate = nullptr;
}

void EditChapterSectionHeadTableViewCell::layoutSubviews()
{
    platform::TableViewHeaderFooterView::layoutSubviews();
    m_nameLabel->setFrame(QRectF(15, 0, contentView()->width() - 30, contentView()->height()));
}

EditChapterSectionFooterView::EditChapterSectionFooterView(const QString &reuseIdentifier, QWidget *parent)
    : EditChapterSectionView(reuseIdentifier, parent, Qt::white)
{
    m_addChapterLabel = AccountScreenKit::makeLabel(contentView(), QRectF(), localText(QStringLiteral("  本卷添加新章节  ")),
                                                    AppFont::hyQiHei(14), Palette::buttonOrange);
    m_addChapterLabel->setTextAlignment(Qt::AlignCenter);
    m_addChapterLabel->setBackgroundColor(QColor(255, 244, 232));
    m_addChapterLabel->layer()->setCornerRadius(15);
    m_addChapterLabel->layer()->setMasksToBounds(true);
}

void EditChapterSectionFooterView::tapped()
{
    if (m_delegate)
        m_delegate->EditChapterSectionFooterViewAddChapter(section());
}

EditChapterSectionFooterView::~EditChapterSectionFooterView()
{
    m_delegate = nullptr;
}

void EditChapterSectionFooterView::layoutSubviews()
{
    platform::TableViewHeaderFooterView::layoutSubviews();
    const qreal h = contentView()->height();
    const qreal width = qMin<qreal>(160, contentView()->width() - 30);
    m_addChapterLabel->setFrame(QRectF(15, (h - 30) / 2, width, 30));
}

EditChapterRowCell::EditChapterRowCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent)
{
    m_accessory = AccountScreenKit::makeLabel(contentView(), QRectF(), QStringLiteral("›"), AppFont::hyQiHei(22),
                                              Palette::rowChevron);
    m_accessory->setTextAlignment(Qt::AlignCenter);
}

void EditChapterRowCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const qreal w = contentView()->width();
    textLabel()->setFrame(QRectF(15, 0, w - 15 - kAccessoryWidth, contentView()->height()));
    m_accessory->setFrame(QRectF(w - kAccessoryWidth, 0, 20, contentView()->height()));
}
