#pragma once
// A labelled one-line input: a right-aligned label and a text field side by side.

#include "platform/View.h"

namespace platform {
class Label;
class TextField;
} // namespace platform

class LabelInput : public platform::View {
    Q_OBJECT
public:
    explicit LabelInput(const QRectF &frame, QWidget *parent = nullptr);

    void setLabelText(const QString &labelText, qreal labelWidth, const QString &inputText, const QString &inputPlaceHolder);
    void setFontSize(qreal size, const QColor &fontColor);
    // Secure entry of the field; then the field takes the focus, or gives it up if it has it.
    void setSecure(bool secure, bool firstResponder);

    platform::Label *label() const { return m_label; }
    platform::TextField *textField() const { return m_textField; }

private:
    void placeField(qreal labelWidth);
    platform::Label *m_label;
    platform::TextField *m_textField;
};
