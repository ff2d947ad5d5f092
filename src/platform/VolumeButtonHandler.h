#pragma once
// The volume buttons as a screen hears them while it pages by them. A desktop has none,
// so Page Up stands for volume up and Page Down for volume down; while a handler exists
// it takes those two keys from every window of the application, and they do nothing
// else meanwhile. Main thread.

#include <QObject>

#include <functional>

namespace platform {

class VolumeButtonHandler : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    VolumeButtonHandler(Action upAction, Action downAction, QObject *parent = nullptr);
    ~VolumeButtonHandler() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Action m_up;
    Action m_down;
};

} // namespace platform
