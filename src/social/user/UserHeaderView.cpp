#include "social/user/UserHeaderView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"

namespace {
constexpr char16_t kPlusGlyph = 0xF067;
constexpr char16_t kUserHeaderEnvelopeGlyph = 0xF0E0;

// A label's taps as an action: the counts are tapped, not pressed.
void onTap(platform::Label *label, std::function<void()> action)
{
    label->setUserInteractionEnabled(true);
    label->addGestureRecognizer(
        new platform::TapGestureRecognizer([action](platform::TapGestureRecognizer *) { action(); }, label));
}
} // namespace

UserHeaderView *UserHeaderView::instance()
{
    return new UserHeaderView;
}

UserHeaderView::UserHeaderView(QWidget *parent)
    : platform::View(QRectF(0, 0, platform::Screen::mainBounds().width(), kHeight), parent),
      m_returnButton(new platform::Button(this)),
      m_moreButton(new platform::Button(this)),
      m_avatarImageView(new platform::ImageView(this)),
      m_avatarFlagLabel(makeLabel(QStringLiteral("V"), 10, Qt::white)),
      m_nameLabel(makeLabel(QStringLiteral("书友"), 17, Qt::white)),
      m_followLabel(makeLabel(QStringLiteral("关注 28"), 13, Qt::white)),
      m_fansLabel(makeLabel(QStringLiteral("粉丝 96"), 13, Qt::white)),
      m_introLabel(makeLabel(QStringLiteral("这个人很懒，什么都没有留下"), 12, QColor(255, 255, 255, 210))),
      m_mineContainerView(new platform::View(this)),
      m_otherContainerView(new platform::View(this))
{
    setBackgroundColor(Qt::transparent);
    m_returnButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    m_returnButton->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")),
                             platform::Button::State::Highlighted);
    connect(m_returnButton, &platform::Button::touchUpInside, this, [this] { sendAction(Return); });
    m_moreButton->setTitle(QStringLiteral("···"));
    m_moreButton->setTitleColor(Qt::white);
    m_moreButton->setTitleFont(AppFont::hyQiHei(18));
    connect(m_moreButton, &platform::Button::touchUpInside, this, [this] { sendAction(More); });

    m_avatarImageView->setImage(platform::imageNamed(QStringLiteral("acc_deflogo.png")));
    m_avatarImageView->layer()->setCornerRadius(36);
    m_avatarImageView->layer()->setMasksToBounds(true);
    m_avatarFlagLabel->setBackgroundColor(Palette::actionOrange);
    m_avatarFlagLabel->setTextAlignment(Qt::AlignCenter);
    m_avatarFlagLabel->layer()->setCornerRadius(8);
    m_avatarFlagLabel->layer()->setMasksToBounds(true);
    m_nameLabel->setTextAlignment(Qt::AlignCenter);
    m_followLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fansLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_introLabel->setTextAlignment(Qt::AlignCenter);
    onTap(m_followLabel, [this] { sendAction(ViewFollows); });
    onTap(m_fansLabel, [this] { sendAction(ViewFans); });

    m_editorInfoButton = makeButton(QStringLiteral("编辑个人资料"), 0, EditInfo, m_mineContainerView);
    m_followButton = makeButton(QStringLiteral("关注 "), kPlusGlyph, Follow, m_otherContainerView);
    m_sendMessageButton = makeButton(QStringLiteral("私信 "), kUserHeaderEnvelopeGlyph, Message, m_otherContainerView);
    // Another reader's page: follow and write to them.
    m_mineContainerView->setHidden(true);
    setNeedsLayout();
}

platform::Label *UserHeaderView::makeLabel(const QString &text, qreal size, const QColor &color)
{
    auto *label = new platform::Label(this);
    label->setText(localText(text));
    label->setFont(AppFont::hyQiHei(size));
    label->setTextColor(color);
    return label;
}

platform::Button *UserHeaderView::makeButton(const QString &title, char16_t glyph, int action, platform::View *parent)
{
    auto *button = new platform::Button(parent);
    button->setBackgroundColor(Palette::userRose);
    button->layer()->setCornerRadius(4);
    const QString text = localText(title);
    if (!glyph) {
        button->setTitle(text);
        button->setTitleColor(Qt::white);
        button->setTitleFont(AppFont::hyQiHei(13));
    } else {
        // The title and its icon glyph in one line of two fonts.
        auto *label = new platform::Label(button);
        platform::TextAttributes words;
        words.font = AppFont::hyQiHei(13);
        words.foregroundColor = Qt::white;
        platform::AttributedString line(text + QChar(glyph), words);
        platform::TextAttributes icon;
        icon.font = IcomoonIcon::iconFontWithSize(10);
        line.addAttributes(int(text.size()), 1, icon);
        label->setAttributedText(line);
        label->setTextAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setObjectName(QStringLiteral("title"));
        label->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    }
    connect(button, &platform::Button::touchUpInside, this, [this, action] { sendAction(action); });
    return button;
}

void UserHeaderView::sendAction(int code)
{
    if (m_actionBlock)
        m_actionBlock(code);
}

void UserHeaderView::layoutSubviews()
{
    platform::View::layoutSubviews();
    const qreal w = width();
    m_returnButton->setFrame(QRectF(3, 23, 38, 38));
    m_moreButton->setFrame(QRectF(w - 41, 23, 38, 38));
    m_avatarImageView->setFrame(QRectF((w - 72) / 2, 30, 72, 72));
    m_avatarFlagLabel->setFrame(QRectF(w / 2 + 20, 86, 16, 16));
    m_nameLabel->setFrame(QRectF(20, 108, w - 40, 24));
    m_followLabel->setFrame(QRectF(0, 134, w / 2 - 10, 20));
    m_fansLabel->setFrame(QRectF(w / 2 + 10, 134, w / 2 - 10, 20));
    m_introLabel->setFrame(QRectF(20, 156, w - 40, 20));
    const QRectF buttons(0, 184, w, 32);
    m_mineContainerView->setFrame(buttons);
    m_otherContainerView->setFrame(buttons);
    m_editorInfoButton->setFrame(QRectF((w - 120) / 2, 0, 120, 32));
    m_followButton->setFrame(QRectF(w / 2 - 100, 0, 90, 32));
    m_sendMessageButton->setFrame(QRectF(w / 2 + 10, 0, 90, 32));
    for (platform::Button *button : {m_followButton, m_sendMessageButton}) {
        if (auto *title = button->findChild<platform::Label *>(QStringLiteral("title")))
            title->setFrame(QRectF(0, 0, button->width(), button->height()));
    }
}

UserPartView *UserPartView::instance()
{
    return new UserPartView;
}

UserPartView::UserPartView(QWidget *parent)
    : platform::View(QRectF(0, 0, platform::Screen::mainBounds().width(), 60), parent),
      m_avatarImageView(new platform::ImageView(this)),
      m_nameLabel(new platform::Label(this)),
      m_timeLabel(new platform::Label(this))
{
    m_avatarImageView->setImage(platform::imageNamed(QStringLiteral("acc_deflogo.png")));
    m_nameLabel->setFont(AppFont::hyQiHei(14));
    m_timeLabel->setFont(AppFont::hyQiHei(11));
    m_timeLabel->setTextColor(Palette::textLight);
    setNeedsLayout();
}

void UserPartView::layoutSubviews()
{
    platform::View::layoutSubviews();
    m_avatarImageView->setFrame(QRectF(10, 10, 40, 40));
    m_nameLabel->setFrame(QRectF(60, 10, width() - 70, 20));
    m_timeLabel->setFrame(QRectF(60, 32, width() - 70, 18));
}
