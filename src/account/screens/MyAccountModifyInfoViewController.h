#pragma once
// The self-introduction editor, shown over the profile page on a dimmed background: a
// text box with the placeholder "请输入简介" above a bar with a close and a modify
// button, parted from the box and from each other by hairlines; the bar rises and falls
// with the keyboard, over the keyboard's own duration. It only reports: tag 1 with the
// text, or -1 when closed.

#include "platform/ViewController.h"

#include <functional>

namespace platform {
class Button;
class TextView;
class View;
} // namespace platform

class MyAccountModifyInfoViewController : public platform::ViewController {
    Q_OBJECT
public:
    using ActionBlock = std::function<void(MyAccountModifyInfoViewController *editor, int tag, const QString &text)>;

    explicit MyAccountModifyInfoViewController(const QString &content, QObject *parent = nullptr);

    void setActionBlock(ActionBlock block) { m_actionBlock = std::move(block); }
    platform::TextView *contentTextView() const { return m_contentTextView; }
    platform::Button *modifyButton() const { return m_modifyButton; }
    platform::Button *closeButton() const { return m_closeButton; }
    platform::View *actionContainerView() const { return m_actionContainerView; }

    void tapCloseButton();
    void tapModifyButton();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // The panel's frame for the keyboard height kept; `seconds` above 0 moves it there.
    void layoutPanel(double seconds = 0);
    void keyboardWillShow(const QRectF &keyboard, double seconds);
    void keyboardWillHide(double seconds);

    ActionBlock m_actionBlock;
    QString m_content;
    qreal m_keyboardHeight = 0;
    platform::View *m_panel = nullptr;
    platform::View *m_actionContainerView = nullptr;
    platform::View *m_actionContainerLine = nullptr;
    platform::View *m_buttonsLine = nullptr;
    platform::View *m_modifyChapterTextFieldContainer = nullptr;
    platform::Button *m_closeButton = nullptr;
    platform::Button *m_modifyButton = nullptr;
    platform::TextView *m_contentTextView = nullptr;
};
