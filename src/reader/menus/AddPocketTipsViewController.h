#pragma once
// The prompt "收藏到书架" the reader shows when the user leaves, through the menu's back
// button, an online novel that is on none of the user's pockets: "藏  娇 (ﾉ*･ω･)ﾉ" puts
// the novel into a pocket and then leaves, "关  闭" leaves without it. Signed out, the
// add button opens the login screen and sends nothing. A refused add shows why and the
// prompt stays. Phone and tablet alike.

#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QVariantMap>

#include <memory>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform
class ReaderViewModel;

class AddPocketTipsViewController : public platform::ViewController {
    Q_OBJECT
public:
    static AddPocketTipsViewController *instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel);
    explicit AddPocketTipsViewController(std::shared_ptr<ReaderViewModel> viewModel);
    ~AddPocketTipsViewController() override;

    ReaderViewModel *readerViewModel() const { return m_readerViewModel.get(); }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *cancleButton() const { return m_cancleButton; }
    platform::Button *addButton() const { return m_addButton; }
    QList<platform::View *> separators() const { return {m_line1, m_line2, m_vLine}; }

    void tapCancel();
    void tapAdd();
    void openLogin();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void addAnswered(const QVariantMap &result);

    std::shared_ptr<ReaderViewModel> m_readerViewModel;
    platform::View *m_cardView = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Label *m_tips1Label = nullptr;
    platform::Label *m_tips2Label = nullptr;
    platform::Button *m_cancleButton = nullptr;
    platform::Button *m_addButton = nullptr;
    platform::View *m_line1 = nullptr;
    platform::View *m_line2 = nullptr;
    platform::View *m_vLine = nullptr;
    platform::reactive::Disposable m_addToPocket;
};
