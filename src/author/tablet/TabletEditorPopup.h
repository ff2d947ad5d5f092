#pragma once
// What the tablet's chapter and volume popups share: the dark card with rounded
// corners, white input boxes, the confirm (tag 1) and cancel (tag 2) buttons, a tap on
// the card that puts the keyboard away, and the keyboard's coming and going handed to
// the subclass while the popup lives.

#include "foundation/screens/ZRBaseViewController.h"

#include <QColor>

namespace platform {
class Button;
class View;
} // namespace platform

class TabletEditorPopup : public ZRBaseViewController {
    Q_OBJECT
public:
    enum ButtonTag { SureTag = 1, CancelTag = 2 };
    static inline const QColor kPlaceholderColor{190, 190, 190};

    explicit TabletEditorPopup(QObject *parent = nullptr);
    ~TabletEditorPopup() override;

    platform::Button *sureBtn() const { return m_sureBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }

    virtual void btnPress(platform::Button *sender) = 0;
    virtual void hideKeyWord() = 0;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // YES when the keyboard will show, NO when it will hide.
    virtual void keyboardShowOrHide(bool show) = 0;
    // Places the subclass's views for the card's size.
    virtual void layoutPopup() = 0;
    // A white box with a corner radius of 5 for an input view.
    static void styleInput(platform::View *input);
    // The two buttons along the bottom edge, from `top` down.
    void layoutButtons(qreal top);
    // An input of the popup: taking the focus while the keyboard is already up (left up by
    // another popup's field) counts as the keyboard showing for this popup.
    void watchInput(QWidget *input);
    bool eventFilter(QObject *watched, QEvent *event) override;

    static constexpr qreal kMargin = 20;
    static constexpr qreal kButtonHeight = 40;

private:
    platform::Button *makeButton(const QString &title, int tag, const QColor &colour);

    platform::Button *m_sureBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
};
