#include "platform/TextView.h"

#include <QPlainTextEdit>

namespace platform {

TextView::TextView(const QRectF &frame, QWidget *parent) : View(frame, parent), m_editor(new QPlainTextEdit(this))
{
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT textChanged(text()); });
    layoutSubviews();
}

QString TextView::text() const { return m_editor->toPlainText(); }
void TextView::setText(const QString &text) { m_editor->setPlainText(text); }
QString TextView::placeholder() const { return m_editor->placeholderText(); }
void TextView::setPlaceholder(const QString &placeholder) { m_editor->setPlaceholderText(placeholder); }
void TextView::setFont(const QFont &font) { m_editor->setFont(font); }
void TextView::becomeFirstResponder() { m_editor->setFocus(Qt::OtherFocusReason); }

void TextView::resignFirstResponder()
{
    if (m_editor->hasFocus())
        m_editor->clearFocus();
}

bool TextView::isFirstResponder() const
{
    return m_editor->hasFocus();
}

void TextView::layoutSubviews() { m_editor->setGeometry(rect()); }

} // namespace platform
