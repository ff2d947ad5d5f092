/*
 * Lays a text field and an optional cancel button over a bar filled with a colour or a picture.
 * The signals of both controls are passed to the delegate, which is looked up at each signal and
 * so may be set, changed or cleared at any time. Showing or hiding the button lays the bar out
 * again, because the field gives up width for it.
 */
#include "platform/SearchBar.h"

#include "platform/Button.h"
#include "platform/Caret.h"

#include <QLineEdit>
#include <QPainter>

namespace platform {

// The empty defaults let a delegate override only the calls it cares about.
void SearchBarDelegate::searchBarTextDidChange(SearchBar *, const QString &)
{
}
void SearchBarDelegate::searchBarSearchButtonClicked(SearchBar *)
{
}
void SearchBarDelegate::searchBarCancelButtonClicked(SearchBar *)
{
}

SearchBar::SearchBar(const QRectF &frame, QWidget *parent)
    : View(frame, parent), m_field(new CaretLineEdit(this)), m_cancel(new Button(this))
{
    m_field->setFrame(false);
    m_field->setPlaceholderText(QString());
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border-radius: 5px; padding: 0 6px; }"));
    m_cancel->setTitle(QStringLiteral("取消"));
    m_cancel->setTitleColor(m_tint);
    m_cancel->hide();
    // Unlike textChanged, textEdited is not emitted by setText(), so a delegate can set the text
    // from inside this call without being called again.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_delegate)
            m_delegate->searchBarTextDidChange(this, text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_delegate)
            m_delegate->searchBarSearchButtonClicked(this);
    });
    connect(m_cancel, &Button::touchUpInside, this, [this] {
        if (m_delegate)
            m_delegate->searchBarCancelButtonClicked(this);
    });
    // Virtual calls made while the View base is being constructed do not reach this override, so
    // the first layout is done here.
    layoutSubviews();
}

SearchBar::~SearchBar()
{
    detachPart(m_field);
    detachPart(m_cancel);
}

QString SearchBar::text() const
{
    return m_field->text();
}
void SearchBar::setText(const QString &text)
{
    m_field->setText(text);
}

void SearchBar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

void SearchBar::setBackgroundImage(const QImage &image)
{
    m_backgroundImage = image;
    update();
}

void SearchBar::setTintColor(const QColor &color)
{
    m_tint = color;
    m_cancel->setTitleColor(color);
}

void SearchBar::setShowsCancelButton(bool shows)
{
    m_showsCancel = shows;
    m_cancel->setVisible(shows);
    layoutSubviews();
}

void SearchBar::becomeFirstResponder()
{
    m_firstResponder = true;
    m_field->setFocus(Qt::OtherFocusReason);
}

void SearchBar::resignFirstResponder()
{
    m_firstResponder = false;
    m_field->clearFocus();
}

// On a 320 by 44 bar the field is 304 by 28 at (8, 8). With the button shown it narrows to 248 and
// the button takes the last 56 points, from x 264.
void SearchBar::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal cancelWidth = m_showsCancel ? 56 : 0;
    m_field->setGeometry(pixelRect(QRectF(8, 8, qMax(0.0, box.width() - 16 - cancelWidth), qMax(0.0, box.height() - 16))));
    m_cancel->setFrame(QRectF(box.width() - cancelWidth, 0, cancelWidth, box.height()));
}

void SearchBar::drawContent(QPainter &painter)
{
    // A picture is stretched to the bounds and replaces the tint; setting a null one brings the
    // tint back.
    if (!m_backgroundImage.isNull())
        painter.drawImage(bounds(), m_backgroundImage);
    else
        painter.fillRect(bounds(), m_barTint);
}

} // namespace platform
