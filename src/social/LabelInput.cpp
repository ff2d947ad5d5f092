/*
 * Places a label and a text field side by side, the field taking the width the label leaves. The
 * constructor and setLabelText both go through placeField, which computes the frames from the
 * view's size at the time of the call.
 */
#include "social/LabelInput.h"

#include "foundation/values/AppFont.h"
#include "platform/Label.h"
#include "platform/TextField.h"

namespace {
constexpr qreal kGap = 8;
}

LabelInput::LabelInput(const QRectF &frame, QWidget *parent) : platform::View(frame, parent)
{
    // The label starts with a quarter of the width; setLabelText replaces this with the caller's
    // value.
    const qreal labelWidth = frame.width() / 4;
    m_label = new platform::Label(QRectF(0, 0, labelWidth, frame.height()), this);
    m_label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textField = new platform::TextField(QRectF(), this);
    setFontSize(15, QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    placeField(labelWidth);
}

void LabelInput::placeField(qreal labelWidth)
{
    m_label->setFrame(QRectF(0, 0, labelWidth, height()));
    // One gap separates the field from the label and another stays free at the right edge. With a
    // width of 300 and a label of 75, the field starts at 83, is 209 wide and ends at 292.
    m_textField->setFrame(QRectF(labelWidth + kGap, 0, width() - labelWidth - 2 * kGap, height()));
}

void LabelInput::setLabelText(const QString &labelText, qreal labelWidth, const QString &inputText,
                              const QString &inputPlaceHolder)
{
    m_label->setText(labelText);
    m_textField->setText(inputText);
    m_textField->setPlaceholder(inputPlaceHolder);
    placeField(labelWidth);
}

void LabelInput::setFontSize(qreal size, const QColor &fontColor)
{
    m_label->setFont(AppFont::hyQiHei(size));
    m_label->setTextColor(fontColor);
    m_textField->setFont(AppFont::hyQiHei(size));
    m_textField->setTextColor(fontColor);
}

void LabelInput::setSecure(bool secure, bool firstResponder)
{
    m_textField->setSecureTextEntry(secure);
    if (firstResponder)
        m_textField->becomeFirstResponder();
    else if (m_textField->isFirstResponder())
        m_textField->resignFirstResponder();
}
