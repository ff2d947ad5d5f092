/*
 * Keeps one on/off flag and redraws an icon and a title from it. Taps reach buttonPress() through
 * the covering button, while code uses setSelectStatus(); both end in setControlStatus(), which
 * copies the public text, colour and size fields into the labels. Changing such a field has no
 * visible effect until that method runs.
 */
#include "reader/menus/ReaderLabelIconView.h"

#include "foundation/values/AppFont.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/Label.h"

ReaderLabelIconView::ReaderLabelIconView(QWidget *parent) : platform::View(parent)
{
    setBackgroundColor(Qt::transparent);
    m_iconLabel = new platform::Label(this);
    m_iconLabel->setTextAlignment(Qt::AlignCenter);
    m_iconLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel = new platform::Label(this);
    m_titleLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    // Created after the labels, so it stacks above them and takes taps across the whole view.
    m_selectButton = new platform::Button(this);
    m_selectButton->setBackgroundColor(Qt::transparent);
    connect(m_selectButton, &platform::Button::touchUpInside, this, [this](platform::Button *b) { buttonPress(b); });
    setControlStatus();
}

void ReaderLabelIconView::layoutSubviews()
{
    const QRectF box = bounds();
    m_iconLabel->setFrame(QRectF(0, 0, kIconWidth, box.height()));
    // A view narrower than the icon gives the title zero width, not a negative one.
    m_titleLabel->setFrame(QRectF(kIconWidth, 0, qMax<qreal>(0, box.width() - kIconWidth), box.height()));
    m_selectButton->setFrame(box);
}

void ReaderLabelIconView::setSelectStatus(bool selected)
{
    m_isSelected = selected;
    setControlStatus();
}

void ReaderLabelIconView::buttonPress(platform::Button *)
{
    m_isSelected = !m_isSelected;
    // The delegate is called after the flip but before the redraw, so texts or colours it changes,
    // or a state it sets back, show in this same tap. The delegate is a plain pointer and must
    // outlive the view or be cleared.
    if (m_delegate)
        m_delegate->readerLabelIconViewSelect(this, m_isSelected);
    setControlStatus();
}

void ReaderLabelIconView::setControlStatus()
{
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(qreal(iconLabelFontSize)));
    m_titleLabel->setFont(AppFont::hyQiHei(qreal(titleLabelFontSize)));
    m_iconLabel->setText(m_isSelected ? iconLabelSelectedText : iconLabelNormalText);
    m_iconLabel->setTextColor(m_isSelected ? iconLabelSelectedColor : iconLabelNormalColor);
    m_titleLabel->setText(m_isSelected ? titleLabelSelectedText : titleLabelNormalText);
    m_titleLabel->setTextColor(m_isSelected ? titleLabelSelectedColor : titleLabelNormalColor);
}
