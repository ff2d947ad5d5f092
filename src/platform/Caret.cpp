#include "platform/Caret.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace platform {

namespace {

class ZeroWidthCaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QColor Caret::color()
{
    return QColor(0, 122, 255);
}

QStyle *Caret::zeroWidthStyle()
{
    // Goes with the application object; a later one gets a new style.
    static QPointer<QStyle> style;
    if (!style) {
        style = new ZeroWidthCaretStyle;
        style->setParent(qApp);
    }
    return style;
}

QRectF Caret::barRect(const QRectF &line)
{
    // The platform's bar starts at the insertion point and stands after it, clear of the
    // last stroke of the character before it.
    return QRectF(line.left(), line.top(), width, line.height());
}

void Caret::restart()
{
    m_on = true;
    repaint();
    const int cycle = QApplication::cursorFlashTime();
    if (cycle <= 0) {
        m_blink.stop();
        return;
    }
    m_blink.start(std::chrono::milliseconds(cycle / 2), true, [this] {
        m_on = !m_on;
        repaint();
    });
}

void Caret::stop()
{
    m_blink.stop();
    m_on = true;
    repaint();
}

void Caret::paint(QPainter &painter, const QRectF &line)
{
    m_bar = barRect(line);
    // A text running from the editor's very edge (a plain field's) puts the insertion
    // point there: the whole bar stays in sight, against that edge.
    const qreal far = m_surface->width() - m_bar.width();
    if (far >= 0)
        m_bar.moveLeft(qBound(0.0, m_bar.left(), far));
    if (m_on)
        painter.fillRect(m_bar, color());
}

void Caret::repaint() const
{
    if (!m_bar.isEmpty())
        m_surface->update(m_bar.toAlignedRect().adjusted(-1, 0, 1, 0));
}

CaretLineEdit::CaretLineEdit(QWidget *parent) : CaretEditor(parent)
{
    // Before any style sheet, which wraps the style the widget has then.
    setStyle(Caret::zeroWidthStyle());
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { m_caret.restart(); });
}

std::optional<QRectF> CaretLineEdit::caretLine() const
{
    if (hasSelectedText())
        return std::nullopt;
    // The desktop's caret rectangle reaches this far left of the insertion point.
    constexpr int kLead = 5;
    const QRect desktop = cursorRect();
    return QRectF(desktop.left() + kLead, desktop.top(), 0, desktop.height());
}

CaretTextEdit::CaretTextEdit(QWidget *parent) : CaretEditor(parent)
{
    m_caret.setSurface(viewport());
    setCursorWidth(0);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { m_caret.restart(); });
}

std::optional<QRectF> CaretTextEdit::caretLine() const
{
    if (textCursor().hasSelection())
        return std::nullopt;
    return QRectF(cursorRect());
}

} // namespace platform
