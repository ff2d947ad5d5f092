#include "detail/phone/NovelDetailGetFansInfoViewController.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

#include <cmath>

namespace {
constexpr qreal kLineSpacing = 8;
constexpr qreal kFansInfoSide = 30;
constexpr qreal kInset = 16;
} // namespace

NovelDetailGetFansInfoViewController::NovelDetailGetFansInfoViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

QString NovelDetailGetFansInfoViewController::contentText()
{
    return QStringList{
        QStringLiteral("1. 当您对小说A产生消费或者投月票时，便能获得对应A小说的粉丝值。"),
        QStringLiteral("2. 阅读VIP小说章节，每消费1火劵获得1粉丝值 "),
        QStringLiteral("3. 月票，每票获得100粉丝值  "),
        QStringLiteral("4. 打赏作者，每消费1火劵获得1粉丝成长值。"),
        QStringLiteral("5. 优秀书评，获得200粉丝值，收藏本书，获得500粉丝值 "),
        QStringLiteral("6. “喜欢”本书，获得100粉丝值，为本书评分，获得100粉丝值"),
        QStringLiteral("7. 参与投票调查，获得50粉丝值"),
    }
        .join(QLatin1Char('\n'));
}

void NovelDetailGetFansInfoViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::dimBehindPopup);
    m_contentView = new platform::View;
    m_contentView->setBackgroundColor(Qt::white);
    m_contentView->layer()->setCornerRadius(10);
    m_contentView->layer()->setMasksToBounds(true);
    m_titleLabel = new platform::Label;
    m_titleLabel->setFont(AppFont::hyQiHei(15));
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setText(localText("如何获得粉丝值呢？"));
    m_contentLabel = new platform::Label;
    m_contentLabel->setNumberOfLines(0);
    platform::TextAttributes attributes;
    attributes.font = AppFont::hyQiHei(14);
    attributes.foregroundColor = Palette::textGrey;
    attributes.lineSpacing = kLineSpacing;
    m_contentLabel->setAttributedText(platform::AttributedString(localText(contentText()), attributes));
    m_contentView->addSubview(m_titleLabel);
    m_contentView->addSubview(m_contentLabel);
    view()->addSubview(m_contentView);
    view()->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { dismissVC(); }, this));
}

void NovelDetailGetFansInfoViewController::viewDidLayoutSubviews()
{
    if (!m_contentView)
        return;
    const QRectF bounds = view()->bounds();
    const qreal width = bounds.width() - 2 * kFansInfoSide;
    const auto text = m_contentLabel->attributedText();
    const qreal textHeight =
        text ? std::ceil(platform::TextMeasure::boundingSize(*text, width - 2 * kInset, {kLineSpacing}).height()) : 0;
    const qreal height = 50 + textHeight + kInset;
    m_contentView->setFrame(QRectF(kFansInfoSide, (bounds.height() - height) / 2, width, height));
    m_titleLabel->setFrame(QRectF(0, 12, width, 26));
    m_contentLabel->setFrame(QRectF(kInset, 50, width - 2 * kInset, textHeight));
}

void NovelDetailGetFansInfoViewController::dismissVC()
{
    dismissViewController(false);
}
