#pragma once
// What the phone comment forms share: they hear the keyboard come and go while they are
// on screen (from will-appear to did-disappear), and they show their tips on the page that
// hosts them, which outlives a form that closes itself at once.

#include "platform/ViewController.h"

#include <QRectF>

class CommentFormViewController : public platform::ViewController {
    Q_OBJECT
public:
    ~CommentFormViewController() override;

protected:
    CommentFormViewController() = default;

    // `frame`: the keyboard's frame at the bottom of the screen.
    virtual void keyboardWillShow(const QRectF &frame) = 0;
    virtual void keyboardWillHide() = 0;
    void showTip(const QString &text);

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    bool m_observingKeyboard = false;
};
