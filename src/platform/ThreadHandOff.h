#pragma once
// Marks where work is handed from one thread to another through Qt (an event posted to
// another thread's loop, a thread pool's queue, a QSemaphore). Qt is not built with
// ThreadSanitizer, so it cannot see the ordering those give; without these marks it
// takes every hand-off for a race. The thread that hands over calls handOver(token)
// once everything it wrote for the receiver is written; the receiving thread calls
// takeOver(token) before reading any of it. The token is any address both sides
// know and that stays unique while the hand-off is under way (the block's own state).
// Outside a ThreadSanitizer build both do nothing.

#if defined(__SANITIZE_THREAD__)
#define LINTROVE_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LINTROVE_TSAN 1
#endif
#endif

#include <memory>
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

// `block`, carrying what the calling thread wrote before to whichever thread runs it.
template <class F>
auto carried(F block)
{
#ifdef LINTROVE_TSAN
    auto job = std::make_shared<F>(std::move(block));
    handOver(job.get());
    return [job] {
        takeOver(job.get());
        (*job)();
    };
#else
    return block;
#endif
}

} // namespace platform::ThreadHandOff
