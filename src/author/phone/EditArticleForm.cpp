#include "author/phone/EditArticleForm.h"

#include "author/phone/AuthorLook.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"

#include <QPlainTextEdit>

namespace {

constexpr qreal kRow = 44;
constexpr qreal kEditArticleFormCaptionWidth = 80;
const QColor kVipChosen = QColor::fromRgbF(1.0, 0.6, 0.0);
const QColor kVipNotChosen = QColor::fromRgbF(0.8, 0.8, 0.8);

} // namespace

EditArticleForm *EditArticleForm::instance()
{
    return new EditArticleForm;
}

EditArticleForm::EditArticleForm(QWidget *parent) : platform::View(parent)
{
    m_titleLable = new platform::Label(this);
    m_titleLable->setText(localText(QStringLiteral("章节名称:")));
    m_contentLable = new platform::Label(this);
    m_contentLable->setText(localText(QStringLiteral("章节内容:")));
    for (platform::Label *caption : {m_titleLable, m_contentLable}) {
        caption->setFont(AuthorLook::font(14));
        caption->setTextColor(Palette::grey(68));
    }
    m_title = new platform::TextField(QRectF(), this);
    m_title->setTag(kTitleFieldTag);
    m_title->setFont(AuthorLook::font(14));
    m_title->setPlaceholder(localText(QStringLiteral("请输入章节名称")));
    // Return ends the title's editing and types nothing.
    connect(m_title, &platform::TextField::returnPressed, this, [this] { m_title->resignFirstResponder(); });
    m_content = new platform::TextView(QRectF(), this);
    m_content->setFont(AuthorLook::font(14));
    m_vipButton = new platform::Button(this);
    m_vipButton->setTitle(QStringLiteral("○"));
    m_vipButton->setTitle(QStringLiteral("●"), platform::Button::State::Selected);
    m_vipButton->setTitleFont(AuthorLook::font(16));
    m_vipButton->setTitleColor(kVipNotChosen);
    m_vipButton->setTitleColor(kVipChosen, platform::Button::State::Selected);
    connect(m_vipButton, &platform::Button::touchUpInside, this, [this] { tapVipButton(); });
    m_vipLabel = new platform::Label(this);
    m_vipLabel->setFont(AuthorLook::font(14));
    m_vipLabel->setText(localText(QStringLiteral("VIP章节")));
    for (platform::View *&line : m_lines) {
        line = new platform::View(this);
        line->setBackgroundColor(Palette::tableSeparator);
    }
    setForVipChapter(false);
}

bool EditArticleForm::isVipChosen() const
{
    return m_vipButton->isSelected();
}

void EditArticleForm::setForVipChapter(bool vip)
{
    m_vipButton->setSelected(vip);
    m_vipLabel->setTextColor(vip ? kVipChosen : kVipNotChosen);
}

void EditArticleForm::tapVipButton()
{
    setForVipChapter(!m_vipButton->isSelected());
}

void EditArticleForm::setHiddenVip()
{
    m_vipHidden = true;
    m_vipButton->hide();
    m_vipLabel->hide();
    layoutSubviews();
}

void EditArticleForm::updateFrame(const QRectF &frame)
{
    setFrame(frame);
    layoutSubviews();
}

void EditArticleForm::showContent(const QString &text)
{
    m_content->setText(text);
    QPlainTextEdit *editor = m_content->editor();
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, QColor::fromRgbF(0.4, 0.4, 0.4));
    editor->setPalette(palette);
}

void EditArticleForm::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    const qreal hair = hairline();
    m_titleLable->setFrame(QRectF(12, 0, kEditArticleFormCaptionWidth, kRow));
    m_title->setFrame(QRectF(12 + kEditArticleFormCaptionWidth, 0, w - kEditArticleFormCaptionWidth - 24, kRow));
    m_lines[0]->setFrame(QRectF(0, kRow, w, hair));
    qreal top = kRow;
    if (!m_vipHidden) {
        m_vipButton->setFrame(QRectF(8, top, 32, kRow));
        m_vipLabel->setFrame(QRectF(42, top, 120, kRow));
        top += kRow;
    }
    m_lines[1]->setFrame(QRectF(0, top, w, hair));
    m_contentLable->setFrame(QRectF(12, top, kEditArticleFormCaptionWidth, 36));
    m_lines[2]->setFrame(QRectF(12, top + 36, w - 24, hair));
    m_content->setFrame(QRectF(8, top + 40, w - 16, std::max<qreal>(0, h - top - 48)));
}
