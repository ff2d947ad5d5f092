#pragma once
// The self-introduction editor, shown over the profile page on a dimmed background: a
// text box with the placeholder "请输入简介" above a bar with a close and a modify
// button; the bar rises with the keyboard. It only reports: tag 1 with the text, or
// -1 when closed.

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

    void tapCloseButton();
    void tapModifyButton();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void layoutPanel();

    ActionBlock m_actionBlock;
    QString m_content;
    qreal m_keyboardHeight = 0;
    platform::View *m_panel = nullptr;
    platform::View *m_actionContainerView = nullptr;
    platform::Button *m_closeButton = nullptr;
    platform::Button *m_modifyButton = nullptr;
    platform::TextView *m_contentTextView = nullptr;
};
