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

// The token carried() hands work over with. The receiving side must take over before
// it reads anything of the block, its captures included, so the token cannot travel
// with the block: it is one address for every hand-off. That orders more than Qt
// does (it can hide a race between two threads that both handed work over), but it
// never reports one that is not there.
inline char carriedBlocks = 0;

// `block`, carrying what the calling thread wrote before (the block's captures
// included) to whichever thread runs it. The hand-over is marked once the block is
// wrapped, so pass the answer on without copying it (moving a std::function leaves its
// captures where they are).
template <class F>
std::function<void()> carried(F block)
{
#ifdef LINTROVE_TSAN
    std::function<void()> job = [block = std::move(block)]() mutable {
        takeOver(&carriedBlocks);
        block();
    };
    handOver(&carriedBlocks);
    return job;
#else
    return block;
#endif
}

} // namespace platform::ThreadHandOff
