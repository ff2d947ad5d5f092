#include "author/phone/ManagerNovelCategoryCollectionFooterReusableView.h"

#include "author/phone/AuthorLook.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <QFontMetricsF>

namespace {

constexpr qreal kCategoryFooterMargin = 15;
constexpr qreal kTitleHeight = 20;

} // namespace

ManagerNovelCategoryCollectionFooterReusableView *ManagerNovelCategoryCollectionFooterReusableView::instance()
{
    auto *footer = new ManagerNovelCategoryCollectionFooterReusableView;
    footer->setFrame(QRectF(0, 0, 320, 120));
    return footer;
}

ManagerNovelCategoryCollectionFooterReusableView::ManagerNovelCategoryCollectionFooterReusableView(const QString &reuseIdentifier,
                                                                                                   QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent)
{
    setBackgroundColor(Palette::screenGrey);
    m_lineView = new platform::View(this);
    m_lineView->setBackgroundColor(Palette::tableSeparator);
    m_titleLabel = new platform::Label(this);
    m_titleLabel->setFont(AuthorLook::font(14));
    m_titleLabel->setTextColor(Palette::textDark);
    m_contentLabel = new platform::Label(this);
    m_contentLabel->setFont(AuthorLook::font(13));
    m_contentLabel->setNumberOfLines(0);
    setCommonTips();
}

void ManagerNovelCategoryCollectionFooterReusableView::show(const QString &title, const QString &content, const QColor &colour)
{
    m_titleLabel->setText(localText(title));
    m_contentLabel->setText(localText(content));
    m_contentLabel->setTextColor(colour);
    layoutSubviews();
}

void ManagerNovelCategoryCollectionFooterReusableView::setCommonTips()
{
    show(QStringLiteral("投稿注意事项："),
         QStringLiteral(
             "1，请至少提交一个章节内容。\n2，章节内容不少于3000字。\n3，章节内容不能含有色情，暴力等违反国家法律元素。"),
         QColor::fromRgbF(0.4, 0.4, 0.4));
}

void ManagerNovelCategoryCollectionFooterReusableView::setInReviewTips()
{
    show(QStringLiteral("提示："), QStringLiteral("您的小说正在审核中，我们将在1-2个工作日内给出审核结果，请耐心等待！"),
         QColor::fromRgbF(0.4, 0.4, 0.4));
}

void ManagerNovelCategoryCollectionFooterReusableView::setForreject(const QString &reason)
{
    if (reason.isNull()) {
        setCommonTips();
        return;
    }
    show(QStringLiteral("审核反馈："), reason, QColor(167, 0, 0));
}

qreal ManagerNovelCategoryCollectionFooterReusableView::fittingHeight(qreal width) const
{
    const QFontMetricsF metrics(m_contentLabel->font());
    const QRectF text = metrics.boundingRect(QRectF(0, 0, width - 2 * kCategoryFooterMargin, 10000), Qt::TextWordWrap,
                                             m_contentLabel->text());
    return kCategoryFooterMargin + kTitleHeight + 8 + text.height() + kCategoryFooterMargin;
}

void ManagerNovelCategoryCollectionFooterReusableView::layoutSubviews()
{
    const qreal w = frame().width();
    m_lineView->setFrame(QRectF(0, 0, w, hairline()));
    m_titleLabel->setFrame(QRectF(kCategoryFooterMargin, kCategoryFooterMargin, w - 2 * kCategoryFooterMargin, kTitleHeight));
    m_contentLabel->setFrame(QRectF(kCategoryFooterMargin, kCategoryFooterMargin + kTitleHeight + 8,
                                    w - 2 * kCategoryFooterMargin,
                                    fittingHeight(w) - (2 * kCategoryFooterMargin + kTitleHeight + 8)));
}
