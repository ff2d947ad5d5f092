#pragma once
// A search field on a tinted bar, with an optional cancel button. Typing, the return
// key and the cancel button are told to the delegate (not owned); text set from code
// is not.

#include "platform/View.h"

#include <QImage>

class QLineEdit;

namespace platform {

class Button;
class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarTextDidChange(SearchBar *searchBar, const QString &text);
    virtual void searchBarSearchButtonClicked(SearchBar *searchBar);
    virtual void searchBarCancelButtonClicked(SearchBar *searchBar);
};

class SearchBar : public View {
    Q_OBJECT
public:
    explicit SearchBar(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~SearchBar() override;

    QString text() const;
    void setText(const QString &text);
    SearchBarDelegate *delegate() const { return m_delegate; }
    void setDelegate(SearchBarDelegate *delegate) { m_delegate = delegate; }

    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color);
    QImage backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QImage &image);
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    void setShowsCancelButton(bool shows);

    // Takes (gives up) the keyboard focus; the keyboard notices follow.
    void becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const { return m_firstResponder; }

    QLineEdit *textField() const { return m_field; }
    Button *cancelButton() const { return m_cancel; }

protected:
    void layoutSubviews() override;
    void drawContent(QPainter &painter) override;

private:
    SearchBarDelegate *m_delegate = nullptr;
    QLineEdit *m_field;
    Button *m_cancel;
    QColor m_barTint{201, 201, 206};
    QImage m_backgroundImage;
    QColor m_tint{0, 122, 255};
    bool m_showsCancel = false;
    bool m_firstResponder = false;
};

} // namespace platform
