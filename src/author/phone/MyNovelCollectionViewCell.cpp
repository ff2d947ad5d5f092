#include "author/phone/MyNovelCollectionViewCell.h"

#include "author/phone/AuthorLook.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

namespace {

constexpr qreal kCoverHeight = 130;

} // namespace

std::optional<qint64> MyNovelCollectionViewCell::applyStatusOf(const QString &text)
{
    if (text == QStringLiteral("未申请"))
        return 0;
    if (text == QStringLiteral("被拒绝"))
        return -1;
    if (text == QStringLiteral("审核中"))
        return 1;
    if (text == QStringLiteral("已通过"))
        return 2;
    return std::nullopt;
}

MyNovelCollectionViewCell::Badge MyNovelCollectionViewCell::badgeFor(qint64 applyStatus)
{
    switch (applyStatus) {
    case -1: return {QStringLiteral("审核未通过"), QColor::fromRgbF(1.0, 0.4, 0.0)};
    case 1: return {QStringLiteral("审核中"), QColor::fromRgbF(0.2, 0.8, 1.0)};
    case 2: return {QStringLiteral("连载中"), QColor::fromRgbF(1.0, 1.0, 0.6)};
    default: return {QStringLiteral("未申请"), QColor(Qt::white)};
    }
}

MyNovelCollectionViewCell::MyNovelCollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    platform::View *content = contentView();
    m_bgView = new platform::View(content);
    m_bgView->setBackgroundColor(Qt::white);
    m_bgView->layer()->setBorderColor(Palette::popupHint);
    m_imageContainerView = new platform::View(content);
    m_imageContainerView->layer()->setMasksToBounds(true);
    m_coverImageView = new platform::ImageView(m_imageContainerView);
    m_statusLabel = new platform::Label(m_imageContainerView);
    m_statusLabel->setFont(AuthorLook::font(11));
    m_statusLabel->setTextAlignment(Qt::AlignCenter);
    m_statusLabel->setBackgroundColor(QColor(0, 0, 0, 150));
    m_createLabel = new platform::Label(content);
    m_createLabel->setFont(AuthorLook::font(13));
    m_createLabel->setTextColor(Palette::grey(120));
    m_createLabel->setTextAlignment(Qt::AlignCenter);
    m_createLabel->setText(localText(QStringLiteral("创建小说")));
    m_novelLabel = new platform::Label(content);
    m_novelLabel->setFont(AuthorLook::font(13));
    m_novelLabel->setTextColor(Palette::textDark);
    m_viewLabel = new platform::Label(content);
    m_ticketLabel = new platform::Label(content);
    for (platform::Label *label : {m_viewLabel, m_ticketLabel}) {
        label->setFont(AuthorLook::font(11));
        label->setTextColor(Palette::grey(130));
    }
    doReset();
    layoutSubviews();
}

bool MyNovelCollectionViewCell::isCreateTile() const
{
    return m_novelId == 0;
}

void MyNovelCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const qreal w = frame().width();
    contentView()->setFrame(bounds());
    m_bgView->setFrame(QRectF(0, 0, w, frame().height()));
    m_imageContainerView->setFrame(QRectF(0, 0, w, kCoverHeight));
    m_coverImageView->setFrame(QRectF(0, 0, w, kCoverHeight));
    m_statusLabel->setFrame(QRectF(0, kCoverHeight - 20, w, 20));
    m_createLabel->setFrame(QRectF(0, kCoverHeight + 6, w, 18));
    m_novelLabel->setFrame(QRectF(5, kCoverHeight + 6, w - 10, 18));
    m_viewLabel->setFrame(QRectF(5, kCoverHeight + 26, w - 10, 15));
    m_ticketLabel->setFrame(QRectF(5, kCoverHeight + 42, w - 10, 15));
}

void MyNovelCollectionViewCell::doReset()
{
    // A cover still on its way is for the tile's last novel; it must not land here.
    CoverImageLoader::cancel(m_coverImageView);
    m_coverImageView->setImage(QImage());
    for (platform::Label *label : {m_novelLabel, m_statusLabel, m_viewLabel, m_ticketLabel}) {
        label->setText(QString());
        label->show();
    }
    m_createLabel->hide();
    m_bgView->show();
    m_novelId = 0;
    m_novelName = QString();
    m_applyStatus = 0;
    m_bgView->layer()->setBorderWidth(hairline());
}

void MyNovelCollectionViewCell::bindData(const QVariantMap &novel)
{
    if (novel.isEmpty()) {
        setForAddCell();
        return;
    }
    using namespace NSDictionaryExtension;
    m_novelId = longLongForKey(novel, QStringLiteral("novelId"));
    m_novelName = stringForKey(novel, QStringLiteral("novelName"));
    m_novelLabel->setText(m_novelName);
    loadCover(stringForKey(novel, QStringLiteral("novelCover")));
    const QVariantMap expand = novel.value(QStringLiteral("expand")).toMap();
    const qint64 ticket = longLongForKey(expand, QStringLiteral("ticket"));
    if (const std::optional<qint64> status = applyStatusOf(stringForKey(expand, QStringLiteral("applyStatus"))))
        m_applyStatus = *status;
    setStatus(m_applyStatus);
    const qint64 viewTimes = longLongForKey(novel, QStringLiteral("viewTimes"));
    m_viewLabel->setText(localText(QStringLiteral("人气: %1").arg(viewTimes)));
    m_ticketLabel->setText(localText(QStringLiteral("月票: %1").arg(ticket)));
}

void MyNovelCollectionViewCell::loadCover(const QString &address)
{
    CoverImageLoader::load(m_coverImageView, address,
                           CoverImageLoader::Options::uncached(platform::imageNamed(QStringLiteral("book_cover_def.png"))));
}

void MyNovelCollectionViewCell::setStatus(qint64 applyStatus)
{
    const Badge badge = badgeFor(applyStatus);
    m_statusLabel->setText(localText(badge.text));
    m_statusLabel->setTextColor(badge.colour);
}

void MyNovelCollectionViewCell::setForAddCell()
{
    m_novelId = 0;
    m_createLabel->show();
    for (platform::Label *label : {m_statusLabel, m_novelLabel, m_viewLabel, m_ticketLabel})
        label->hide();
    m_coverImageView->setImage(platform::imageNamed(QStringLiteral("my_novel_add.png")));
    m_bgView->hide();
}
