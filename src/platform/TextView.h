#pragma once
// A text input of several lines that shows its placeholder while it is empty. Every
// change of the text is signalled.

#include "platform/View.h"

class QPlainTextEdit;

namespace platform {

class TextView : public View {
    Q_OBJECT
public:
    explicit TextView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    void setFont(const QFont &font);

    void becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const;

    QPlainTextEdit *editor() const { return m_editor; }

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void layoutSubviews() override;

private:
    QPlainTextEdit *m_editor;
};

} // namespace platform
