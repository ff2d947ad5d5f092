#pragma once
// A one-line text input: text, placeholder, secure entry, font and colour, and the
// keyboard focus. Every change of the text (typed or set from code) is signalled, so a
// button bound to the text stays in step; the return key and the start and end of
// editing are signalled too.
//
// The text runs where the border style puts it, as on the phone: a plain field's from
// its left edge to its right one, so a field placed where a label stood shows its text
// where the label's was; a rounded-rect field's 7 points in from each side, clear of
// the box's edge. The box itself is the view's layer (background, border, corners).

#include "platform/View.h"

class QLineEdit;

namespace platform {

class TextField : public View {
    Q_OBJECT
public:
    enum class BorderStyle { None, RoundedRect };

    explicit TextField(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~TextField() override;

    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    // How far a plain field's text, placeholder and caret stand in from its left and right
    // edges (the phone's empty side views of that width): a field that draws a border of
    // its own keeps its text off it. 0 by default; a rounded-rect field keeps its 7.
    qreal sidePadding() const { return m_sidePadding; }
    void setSidePadding(qreal padding);

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    bool isSecureTextEntry() const;
    void setSecureTextEntry(bool secure);
    void setFont(const QFont &font);
    void setTextColor(const QColor &color);
    void setTextAlignment(Qt::Alignment alignment);
    // A button inside the field's end that empties it while it holds text.
    void setClearButtonEnabled(bool enabled);

    // Takes (gives up) the keyboard focus; the keyboard notices follow.
    void becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const;

    QLineEdit *lineEdit() const { return m_field; }

Q_SIGNALS:
    void textChanged(const QString &text);
    void returnPressed();
    void editingDidBegin();
    void editingDidEnd();

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void settleClearButton();
    void placeTextLine();

    QLineEdit *m_field;
    BorderStyle m_borderStyle = BorderStyle::None;
    qreal m_sidePadding = 0;
};

} // namespace platform
