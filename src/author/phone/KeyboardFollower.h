#pragma once
// Hears the keyboard come up and go down while a screen is on show: `start` from its
// will-appear, `stop` from its did-disappear (and the follower's end stops it too). The
// screen gets the keyboard's height, 0 once it has gone, and moves what sits at its
// bottom over `duration`, the keyboard's own.

#include <functional>

#include <QtGlobal>

class KeyboardFollower {
public:
    static constexpr double duration = 0.25;

    explicit KeyboardFollower(std::function<void(qreal keyboardHeight)> follow);
    ~KeyboardFollower();
    KeyboardFollower(const KeyboardFollower &) = delete;
    KeyboardFollower &operator=(const KeyboardFollower &) = delete;

    void start();
    void stop();

private:
    std::function<void(qreal)> m_follow;
    bool m_following = false;
};
