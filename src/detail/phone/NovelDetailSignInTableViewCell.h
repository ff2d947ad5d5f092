#pragma once
// The sign-in banner of the fans section: one button that opens the sign-in page.

#include "platform/TableViewCell.h"

#include <functional>

namespace platform {
class Button;
}

class NovelDetailSignInTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit NovelDetailSignInTableViewCell(QWidget *parent = nullptr);

    void setOpenSignInPage(std::function<void()> block) { m_openSignInPage = std::move(block); }
    void myBtnPress();
    platform::Button *button() const { return m_button; }

protected:
    void layoutSubviews() override;

private:
    platform::Button *m_button;
    std::function<void()> m_openSignInPage;
};
