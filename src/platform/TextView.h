#pragma once
// A text input of several lines that shows its placeholder while it is empty. Every
// change of the text is signalled. A text longer than the box scrolls under the thin
// indicator the platform's scrolling views show, never under a desktop scroll bar.

#include "platform/View.h"

class QPlainTextEdit;

namespace platform {

class ScrollIndicator;

class TextView : public View {
    Q_OBJECT
public:
    explicit TextView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~TextView() override;

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    void setFont(const QFont &font);

    void becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const;

    QPlainTextEdit *editor() const { return m_editor; }
    ScrollIndicator *scrollIndicator() const { return m_indicator; }

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void layoutSubviews() override;

private:
    void textScrolled();

    QPlainTextEdit *m_editor;
    ScrollIndicator *m_indicator;
};

} // namespace platform
