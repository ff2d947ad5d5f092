#include "platform/TextView.h"

#include "platform/Caret.h"
#include "platform/ScrollIndicator.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace platform {

TextView::TextView(const QRectF &frame, QWidget *parent)
    : View(frame, parent), m_editor(new CaretTextEdit(this)), m_indicator(new ScrollIndicator(this))
{
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // The bars stay and keep the scroll position (wheel and caret still move it); only
    // their desktop look goes, and the indicator shows the moves instead.
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Following the caret, the editor moves its bar with the bar's signals blocked; every
    // move of the text is repainted with the distance it moved, so that is what is heard.
    connect(m_editor, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int dy) {
        if (dy != 0)
            textScrolled();
    });
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT textChanged(text()); });
    layoutSubviews();
}

TextView::~TextView()
{
    detachPart(m_editor);
}

QString TextView::text() const
{
    return m_editor->toPlainText();
}
void TextView::setText(const QString &text)
{
    m_editor->setPlainText(text);
    // What is typed next goes after a text set beforehand (a reply's "@name: "), as the
    // platform's caret stands at the end of a new text; the box still shows the text
    // from its top until the caret is used.
    QTextCursor end = m_editor->textCursor();
    end.movePosition(QTextCursor::End);
    m_editor->setTextCursor(end);
    m_editor->verticalScrollBar()->setValue(0);
    m_indicator->hideNow();
}
QString TextView::placeholder() const
{
    return m_editor->placeholderText();
}
void TextView::setPlaceholder(const QString &placeholder)
{
    m_editor->setPlaceholderText(placeholder);
}
void TextView::setFont(const QFont &font)
{
    m_editor->setFont(font);
}
void TextView::becomeFirstResponder()
{
    m_editor->setFocus(Qt::OtherFocusReason);
}

void TextView::resignFirstResponder()
{
    if (m_editor->hasFocus())
        m_editor->clearFocus();
}

bool TextView::isFirstResponder() const
{
    return m_editor->hasFocus();
}

void TextView::textScrolled()
{
    // The editor scrolls by whole lines of one font, and its bar counts them only roughly
    // (its range lets the last lines go up to the top): measure in lines as laid out.
    const QTextDocument *document = m_editor->document();
    const QTextBlock top = m_editor->cursorForPosition(QPoint(0, 0)).block();
    qreal line = QFontMetricsF(m_editor->font()).lineSpacing();
    if (top.isValid() && top.lineCount() > 0)
        line = document->documentLayout()->blockBoundingRect(top).height() / top.lineCount();
    if (line <= 0)
        return;
    const qreal visible = m_editor->viewport()->height() / line;
    const qreal content = document->lineCount() + 2 * document->documentMargin() / line;
    m_indicator->scrolled(m_editor->verticalScrollBar()->value(), visible, content);
}

void TextView::layoutSubviews()
{
    m_editor->setGeometry(rect());
    m_indicator->setFrame(bounds());
    m_indicator->raise();
}

} // namespace platform
