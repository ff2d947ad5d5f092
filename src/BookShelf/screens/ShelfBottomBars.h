#pragma once
// The shelf's two bars that take the tab bar's place: the edit mode's select-all and
// delete bar, and the phone's one-tap cache bar on the downloads page. Each is made
// when it is shown and goes when it is hidden.

#include "platform/View.h"

#include <memory>

class BookShelfViewModel;
namespace platform {
class Button;
class Label;
} // namespace platform

class SelectAllAndDeleteBottomView : public platform::View {
    Q_OBJECT
public:
    static constexpr int kSelectTag = 1;
    static constexpr int kDeleteTag = 2;

    explicit SelectAllAndDeleteBottomView(std::shared_ptr<BookShelfViewModel> viewModel, QWidget *parent = nullptr);

    platform::Button *selectButton() const { return m_selectButton; }
    platform::Button *deleteButton() const { return m_deleteButton; }

    void myButtonPress(platform::Button *sender);
    void setControllerStatus();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<BookShelfViewModel> m_bookShelfViewModel;
    bool m_isSelect = false;
    platform::Label *m_selectIconLabel;
    platform::Label *m_selectTextLabel;
    platform::Label *m_deleteIconLabel;
    platform::Label *m_deleteTextLabel;
    platform::Button *m_selectButton;
    platform::Button *m_deleteButton;
    platform::View *m_splitLine;
};

// Starts caching the newest content of every download; a tap shows
// "现已启动一键缓存任务" for a second.
class ClickDownloadAllView : public platform::View {
    Q_OBJECT
public:
    explicit ClickDownloadAllView(QWidget *parent = nullptr);

    void setViewModel(const std::shared_ptr<BookShelfViewModel> &viewModel) { m_viewModel = viewModel; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *button() const { return m_button; }

protected:
    void layoutSubviews() override;

private:
    void tapped();

    std::weak_ptr<BookShelfViewModel> m_viewModel;
    platform::Label *m_iconLabel;
    platform::Label *m_titleLabel;
    platform::Button *m_button;
};
