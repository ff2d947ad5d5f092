// Threads keep posting to the main queue while the application object goes, as the
// pools' completions do when the application quits: a post lands before the queue ends
// or is dropped, and a thread waiting in mainSync is let go. One process makes and ends
// application objects one after the other, four posting threads at each end: every
// other one goes with its queue still open, the rest end the queue first, as main does.
#include "platform/Dispatch.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kApplications = 100;
constexpr int kPosters = 4;

// Posts from every thread until stopped; the first waits for its blocks in mainSync.
class Posters {
public:
    Posters()
    {
        for (int i = 0; i < kPosters; ++i)
            m_threads.emplace_back([this, waits = i == 0] { post(waits); });
    }
    ~Posters() { stop(); }
    // Returns once every thread has stopped: a thread still waiting in mainSync hangs it.
    void stop()
    {
        m_stop = true;
        for (std::thread &thread : m_threads) {
            if (thread.joinable())
                thread.join();
        }
    }
    int ran() const { return m_ran.load(); }

private:
    void post(bool waits)
    {
        while (!m_stop.load()) {
            if (waits)
                platform::Dispatch::mainSync([this] { ++m_ran; });
            else
                platform::Dispatch::mainAsync([this] { ++m_ran; });
            std::this_thread::yield();
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_ran{0};
    std::vector<std::thread> m_threads;
};

} // namespace

int main(int argc, char **argv)
{
    for (int round = 0; round < kApplications; ++round) {
        auto app = std::make_unique<QCoreApplication>(argc, argv);
        Posters posters;
        // The queue is in use before the application goes: blocks of the posters have run.
        while (posters.ran() < 50)
            QCoreApplication::processEvents();
        if (round % 2 == 1) {
            platform::Dispatch::endMainQueue();
            posters.stop();
            const int ranBeforeTheEnd = posters.ran();
            QCoreApplication::processEvents();
            if (posters.ran() != ranBeforeTheEnd) {
                std::puts("a block posted to the ended main queue ran");
                return 1;
            }
        }
        app.reset();
    }
    std::puts("every application ended while its queue was posted to");
    return 0;
}
