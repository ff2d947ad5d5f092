#pragma once
// The fixed page that explains how fan points are earned, shown over the detail page on
// a dimmed background; a tap anywhere closes it.

#include "platform/ViewController.h"

namespace platform {
class Label;
}

class NovelDetailGetFansInfoViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit NovelDetailGetFansInfoViewController(QObject *parent = nullptr);

    // The seven lines of the explanation, one after another.
    static QString contentText();
    void dismissVC();

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }
    platform::View *contentView() const { return m_contentView; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    platform::View *m_contentView = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Label *m_contentLabel = nullptr;
};
