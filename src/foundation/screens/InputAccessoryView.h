#pragma once
// A bar over the keyboard with a finish button.

#include "platform/View.h"

#include <functional>

namespace platform {
class Button;
}

class InputAccessoryView : public platform::View {
    Q_OBJECT
public:
    static InputAccessoryView *instance(QWidget *parent = nullptr);

    platform::Button *finishBtn() const { return m_finishBtn; }
    std::function<void(InputAccessoryView *)> whenTap() const { return m_whenTap; }
    void setWhenTap(std::function<void(InputAccessoryView *)> whenTap) { m_whenTap = std::move(whenTap); }

    // The finish button's action: whenTap with this view, when set.
    void tapFinsi(platform::Button *sender);

protected:
    explicit InputAccessoryView(QWidget *parent);
    void awakeFromNib();
    void layoutSubviews() override;

private:
    platform::Button *m_finishBtn;
    std::function<void(InputAccessoryView *)> m_whenTap;
};
