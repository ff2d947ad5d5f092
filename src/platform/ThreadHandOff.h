#pragma once
// Marks where work is handed from one thread to another through Qt (an event posted to
// another thread's loop, a thread pool's queue, a QSemaphore). Qt is not built with
// ThreadSanitizer, so it cannot see the ordering those give; without these marks it
// takes every hand-off for a race. The thread that hands over calls handOver(token)
// once everything it wrote for the receiver is written; the receiving thread calls
// takeOver(token) before reading any of it. The token is any address both sides
// know and that stays unique while the hand-off is under way (a variable the caller
// waits on, the queue itself).
// Outside a ThreadSanitizer build both do nothing.

#if defined(__SANITIZE_THREAD__)
#define LINTROVE_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LINTROVE_TSAN 1
#endif
#endif

#include <functional>
#include <utility>

#ifdef LINTROVE_TSAN
extern "C" {
void __tsan_acquire(void *addr);
void __tsan_release(void *addr);
}
#endif

namespace platform::ThreadHandOff {

inline void handOver([[maybe_unused]] const void *token)
{
#ifdef LINTROVE_TSAN
    __tsan_release(const_cast<void *>(token));
#endif
}

inline void takeOver([[maybe_unused]] const void *token)
{
#ifdef LINTROVE_TSAN
    __tsan_acquire(const_cast<void *>(token));
#endif
}

// A block that takes over from the thread that wrapped it before it runs. Its token is
// its own address, which the receiving side has without reading anything the handing
// side wrote (it comes as `this`), so each hand-off pairs only the thread that wrapped
// this block with the one that runs it. The user-provided destructor makes
// std::function keep it on the heap, where moving the function leaves it in place.
template <class F>
class CarriedBlock {
public:
    explicit CarriedBlock(F block) : m_block(std::move(block)) {}
    CarriedBlock(const CarriedBlock &) = default;
    CarriedBlock(CarriedBlock &&) = default;
    ~CarriedBlock() {}

    void operator()()
    {
        takeOver(this);
        m_block();
    }

private:
    F m_block;
};

// `block`, carrying what the calling thread wrote before (the block's captures
// included) to whichever thread runs it. The hand-over is marked once the block is
// wrapped, so pass the answer on without copying it (moving a std::function leaves its
// captures where they are).
template <class F>
std::function<void()> carried(F block)
{
#ifdef LINTROVE_TSAN
    std::function<void()> job = CarriedBlock<F>(std::move(block));
    handOver(job.target<CarriedBlock<F>>());
    return job;
#else
    return block;
#endif
}

} // namespace platform::ThreadHandOff
