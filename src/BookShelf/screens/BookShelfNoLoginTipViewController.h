#pragma once
// The sign-in prompt laid over the favourites page while nobody is signed in: two lines
// of text and a button that opens the login (pushed on the phone, a form sheet on the
// tablet).

#include "platform/ViewController.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class BookShelfNoLoginTipViewController : public platform::ViewController {
    Q_OBJECT
public:
    using platform::ViewController::ViewController;

    platform::Label *tipLabel() const { return m_tipLabel; }
    platform::Button *loginButton() const { return m_button; }

    void buttonPress();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void openLoginViewController();
    void openPhoneLoginViewController();

    platform::Label *m_tipLabel = nullptr;
    platform::Button *m_button = nullptr;
};
