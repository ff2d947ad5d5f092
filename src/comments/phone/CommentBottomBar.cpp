#include "comments/phone/CommentBottomBar.h"

#include "comments/phone/CommentLook.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"

CommentBottomBar::CommentBottomBar(const QString &prompt, bool withEmoticon, QWidget *parent)
    : platform::View(parent), m_prompt(CommentLook::label(13, Palette::textLight)), m_line(new platform::View)
{
    setBackgroundColor(Palette::grey(248));
    m_line->setBackgroundColor(Palette::popupHint);
    m_prompt->setText(localText(prompt));
    m_prompt->setBackgroundColor(Qt::white);
    m_prompt->layer()->setBorderColor(Palette::grey(200));
    m_prompt->layer()->setBorderWidth(hairline());
    m_prompt->layer()->setCornerRadius(3);
    m_prompt->setUserInteractionEnabled(true);
    m_prompt->addGestureRecognizer(new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer *) {
            if (m_onPrompt)
                m_onPrompt();
        },
        m_prompt));
    addSubview(m_line);
    addSubview(m_prompt);
    if (withEmoticon) {
        m_emoticon = new platform::ImageView(platform::imageNamed(QStringLiteral("VIDivi008.png")));
        m_emoticon->setUserInteractionEnabled(true);
        m_emoticon->addGestureRecognizer(new platform::TapGestureRecognizer(
            [this](platform::TapGestureRecognizer *) {
                if (m_onEmoticon)
                    m_onEmoticon();
            },
            m_emoticon));
        addSubview(m_emoticon);
    }
}

CommentBottomBar::CommentBottomBar(const QString &prompt, Border border, QWidget *parent)
    : CommentBottomBar(prompt, false, parent)
{
    m_border = border;
    if (border != Border::AroundBar)
        return;
    // The bar is the bordered box and the whole of it takes the tap.
    layer()->setBorderColor(Palette::grey(200));
    layer()->setBorderWidth(hairline());
    setBackgroundColor(Qt::white);
    m_line->setHidden(true);
    m_prompt->layer()->setBorderWidth(0);
    m_prompt->setBackgroundColor(Qt::transparent);
    m_prompt->setUserInteractionEnabled(false);
    addGestureRecognizer(new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer *) {
            if (m_onPrompt)
                m_onPrompt();
        },
        this));
}

void CommentBottomBar::layoutSubviews()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_line->setFrame(QRectF(0, 0, w, hairline()));
    if (m_border == Border::AroundBar) {
        m_prompt->setFrame(QRectF(kPromptInset, 0, std::max<qreal>(w - 2 * kPromptInset, 0), h));
        return;
    }
    const qreal right = m_emoticon ? 50 : 10;
    m_prompt->setFrame(QRectF(10, 8, std::max<qreal>(w - 10 - right, 0), h - 16));
    if (m_emoticon)
        m_emoticon->setFrame(QRectF(w - 42, (h - 32) / 2, 32, 32));
}
