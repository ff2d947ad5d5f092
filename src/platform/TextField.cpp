#include "platform/TextField.h"

#include "platform/Caret.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolButton>

namespace platform {

TextField::TextField(const QRectF &frame, QWidget *parent) : View(frame, parent), m_field(new CaretLineEdit(this))
{
    m_field->setFrame(false);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    // A secure entry shows the platform's small dots with room between them (U+2219, a
    // third of the font's size, set at two thirds of it apart), not the desktop's discs
    // as wide as a character.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0;"
                                          " lineedit-password-character: 8729; }"));
    connect(m_field, &QLineEdit::textChanged, this, &TextField::textChanged);
    // A right-aligned text and its placeholder end at the same edge.
    connect(m_field, &QLineEdit::textChanged, this, [this] { placeTextLine(); });
    // After the desktop's own handling of the change, which starts the button's fade.
    connect(m_field, &QLineEdit::textChanged, this, [this] { QTimer::singleShot(0, this, [this] { settleClearButton(); }); });
    connect(m_field, &QLineEdit::returnPressed, this, &TextField::returnPressed);
    connect(m_field, &QLineEdit::editingFinished, this, &TextField::editingDidEnd);
    m_field->installEventFilter(this);
    m_field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layoutSubviews();
}

TextField::~TextField()
{
    detachPart(m_field);
}

QString TextField::text() const
{
    return m_field->text();
}
void TextField::setText(const QString &text)
{
    m_field->setText(text);
}
QString TextField::placeholder() const
{
    return m_field->placeholderText();
}
void TextField::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholderText(placeholder);
}
bool TextField::isSecureTextEntry() const
{
    return m_field->echoMode() == QLineEdit::Password;
}

void TextField::setSecureTextEntry(bool secure)
{
    m_field->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    placeTextLine();
}

void TextField::setSidePadding(qreal padding)
{
    m_sidePadding = padding;
    placeTextLine();
}

void TextField::setFont(const QFont &font)
{
    m_field->setFont(font);
    placeTextLine();
}

void TextField::setTextColor(const QColor &color)
{
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Text, color);
    m_field->setPalette(palette);
}

void TextField::setTextAlignment(Qt::Alignment alignment)
{
    // The line's height is placed by the margin (placeTextLine), from the top.
    m_field->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    placeTextLine();
}

void TextField::setClearButtonEnabled(bool enabled)
{
    m_field->setClearButtonEnabled(enabled);
    settleClearButton();
}

void TextField::settleClearButton()
{
    // The phone's clear button is there while the field holds text and gone as soon as it
    // is emptied; the desktop fades it in and out, so a field just emptied still shows it.
    const qreal shown = m_field->text().isEmpty() ? 0.0 : 1.0;
    for (QToolButton *button : m_field->findChildren<QToolButton *>()) {
        if (!button->defaultAction() || button->defaultAction()->objectName() != QLatin1String("_q_qlineeditclearaction"))
            continue;
        for (QPropertyAnimation *fade : button->findChildren<QPropertyAnimation *>())
            fade->stop();
        button->setProperty("opacity", shown);
        button->update();
    }
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusIn)
        Q_EMIT editingDidBegin();
    // A field that stops showing (it or a view around it hidden) gives up the keyboard, as
    // on the phone, where the desktop would keep the focus in the hidden line. Looked at
    // once the hiding code has run: a list that hides its rows while it redraws them shows
    // them again at once.
    if (watched == m_field && event->type() == QEvent::Hide && !event->spontaneous() && m_field->hasFocus()) {
        Dispatch::mainAsync(this, [this] {
            if (m_field->hasFocus() && !m_field->isVisible())
                m_field->clearFocus();
        });
    }
    return View::eventFilter(watched, event);
}

void TextField::becomeFirstResponder()
{
    m_field->setFocus(Qt::OtherFocusReason);
}

void TextField::resignFirstResponder()
{
    if (m_field->hasFocus())
        m_field->clearFocus();
}

bool TextField::isFirstResponder() const
{
    return m_field->hasFocus();
}

void TextField::layoutSubviews()
{
    m_field->setGeometry(rect());
    placeTextLine();
}

void TextField::placeTextLine()
{
    // The desktop centres the machine's own line, taller than the platform's for the
    // system font; a label beside the field centres the platform's (Font::lineMetrics),
    // and the field's text stands on that baseline too, level with the label's.
    const QFont font = m_field->font();
    const Font::LineMetrics line = Font::lineMetrics(font);
    const qreal baseline = (m_field->height() - line.height) / 2 + line.ascent;
    // A top-aligned line starts a pixel under the text margin, its baseline the face's
    // ascent lower; in a box lower than the face's line the margin is negative, the face's
    // spare room above its glyphs then standing out of the box.
    const int top = qRound(baseline) - 1 - QFontMetrics(font).ascent();
    // The desktop keeps its line 2 pixels in from the margins, and ends a right-aligned
    // text (not the placeholder) 2 more short of it, room for its own caret; the phone's
    // plain field runs its text from edge to edge (unless given side padding), its
    // rounded-rect one 7 points in.
    constexpr int kDesktopLineMargin = 2;
    constexpr int kDesktopCaretRoom = 2;
    const int inset = m_borderStyle == BorderStyle::RoundedRect ? 7 : qRound(m_sidePadding);
    const bool caretRoom = m_field->alignment() & Qt::AlignRight && !m_field->text().isEmpty();
    const QMargins margins(inset - kDesktopLineMargin, top, inset - kDesktopLineMargin - (caretRoom ? kDesktopCaretRoom : 0),
                           0);
    if (m_field->textMargins() != margins)
        m_field->setTextMargins(margins);
}

} // namespace platform
