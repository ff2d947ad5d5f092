/*
 * Shows a pictogram above a title and refreshes both from stored normal and selected variants.
 * setNormalImage and setNormalIconText store their variants and pass through setLook to
 * setControllerStatus, the one place where the state becomes visible; setSelected ends there too.
 * The view does not handle taps itself, so the state changes only when setSelected is called.
 */
#include "foundation/widgets/ReaderBottomActionView.h"

#include "foundation/values/AppFont.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

namespace {
constexpr qreal kGlyphSize = 20;
constexpr qreal kTitleSize = 13;
} // namespace

ReaderBottomActionView::ReaderBottomActionView(QWidget *parent) : ReaderBottomActionView(QRectF(), parent)
{
}

ReaderBottomActionView::ReaderBottomActionView(const QRectF &frame, QWidget *parent) : View(frame, parent)
{
    myInit();
}

void ReaderBottomActionView::myInit()
{
    m_isSelected = false;
    m_iconLabel = new platform::Label(this);
    m_iconLabel->setTextAlignment(Qt::AlignCenter);
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(kGlyphSize));
    m_iconLabel->setTextColor(Qt::white);
    m_iconImageView = new platform::ImageView(this);
    m_titleLabel = new platform::Label(this);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(AppFont::hyQiHei(kTitleSize));
    m_titleLabel->setTextColor(Qt::white);
    m_button = new platform::Button(this);
    // All four children must exist by now, as the layout uses them unchecked. Called from the
    // constructor, this runs this class's own version, not an override in a subclass.
    layoutSubviews();
}

void ReaderBottomActionView::layoutSubviews()
{
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    m_iconLabel->setFrame(QRectF(0, 5, width, 0.4 * height));
    // The picture is a square centred across the width. At a height of 60 its side is 30 and its
    // centre is at 0.25 * 30 + 8 = 15.5, so it spans 0.5 to 30.5 and ends about where the title's
    // half begins.
    const qreal side = 0.5 * height;
    m_iconImageView->setFrame(QRectF((width - side) / 2, 0.25 * (height / 2) + 8 - side / 2, side, side));
    m_titleLabel->setFrame(QRectF(0, height / 2, width, height / 2));
    m_button->setFrame(bounds());
    // Keeps the button above the labels and the picture so that it receives the touches.
    m_button->raise();
}

void ReaderBottomActionView::setNormalImage(const QImage &normalImage, const QImage &selectedImage,
                                            const QColor &normalColor, const QString &normalTitle,
                                            const QColor &selectedColor, const QString &selectedTitle)
{
    // The images have to be stored before setLook, which shows the current one at once; the icon
    // texts below follow the same order.
    m_normalImage = normalImage;
    m_selectedImage = selectedImage;
    setLook(Image, normalColor, normalTitle, selectedColor, selectedTitle);
}

void ReaderBottomActionView::setNormalIconText(const QString &normalIconText, const QColor &normalColor,
                                               const QString &selectedIconText, const QColor &selectedColor,
                                               const QString &normalTitle, const QString &selectedTitle)
{
    m_normalIconText = normalIconText;
    m_selectedIconText = selectedIconText;
    setLook(IconText, normalColor, normalTitle, selectedColor, selectedTitle);
}

void ReaderBottomActionView::setLook(Type type, const QColor &normalColor, const QString &normalTitle,
                                     const QColor &selectedColor, const QString &selectedTitle)
{
    m_type = type;
    m_normalTextColor = normalColor;
    m_selectedTextColor = selectedColor;
    m_normalTitleText = normalTitle;
    m_selectedTitleText = selectedTitle;
    setControllerStatus();
}

void ReaderBottomActionView::setControllerStatus()
{
    // With the type still NotConfigured neither branch runs, and only the title is refreshed.
    if (m_type == Image) {
        m_iconLabel->setHidden(true);
        m_iconImageView->setHidden(false);
        m_iconImageView->setImage(m_isSelected ? m_selectedImage : m_normalImage);
    } else if (m_type == IconText) {
        m_iconLabel->setHidden(false);
        m_iconImageView->setHidden(true);
        m_iconLabel->setTextColor(m_isSelected ? m_selectedTextColor : m_normalTextColor);
        m_iconLabel->setText(m_isSelected ? m_selectedIconText : m_normalIconText);
    }
    m_titleLabel->setTextColor(m_isSelected ? m_selectedTextColor : m_normalTextColor);
    m_titleLabel->setText(LocalStringHook::localString(m_isSelected ? m_normalTitleText : m_selectedTitleText));
}

void ReaderBottomActionView::setSelected(bool selected)
{
    // A toggle gets past this check even when the state is unchanged, so it emits again. A push
    // button asked to become selected passes too, but m_isSelected is left alone and the refresh
    // shows the same look.
    if (selected == m_isSelected && !m_needSelectStatus)
        return;
    if (m_needSelectStatus) {
        m_isSelected = selected;
        // Emitted before the refresh: a listener already reads the new state from getIsSelected,
        // while the pictogram and title still show the old one.
        Q_EMIT isSelectedChanged(selected);
    }
    setControllerStatus();
}
