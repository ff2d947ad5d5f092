#pragma once
// The whole picture-decoding budget held by another thread for a while, from the moment
// the constructor returns: what a decode does meanwhile when it may not wait for memory.

#include "platform/PictureDecoding.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace testsupport {

class HeldDecodeBudget {
public:
    explicit HeldDecodeBudget(std::chrono::milliseconds hold = std::chrono::seconds(1))
        : m_holder([this, hold] {
              platform::PictureDecoding::BudgetHeld all(platform::PictureDecoding::kWholeDecodeBudget);
              m_held = true;
              std::this_thread::sleep_for(hold);
          })
    {
        while (!m_held)
            std::this_thread::yield();
    }
    ~HeldDecodeBudget() { release(); }
    HeldDecodeBudget(const HeldDecodeBudget &) = delete;
    HeldDecodeBudget &operator=(const HeldDecodeBudget &) = delete;

    // Waits until the budget is given back.
    void release()
    {
        if (m_holder.joinable())
            m_holder.join();
    }

private:
    std::atomic<bool> m_held{false};
    std::thread m_holder;
};

} // namespace testsupport
