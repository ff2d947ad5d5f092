#include "foundation/values/NSDataReallyMapped.h"

#include "foundation/values/ValuesLog.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reading a page of a mapping that lies beyond the end of its file raises SIGBUS,
// which would end the process when another program truncates a mapped book. The
// ranges of live mappings are kept in a fixed table the signal handler can read
// without locks; a fault inside one gets a zero page put in place and the read
// goes on.
struct GuardedRange {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> length{0};
};

constexpr int guardSlots = 4096;
GuardedRange guardedRanges[guardSlots];
struct sigaction previousBusAction;
std::size_t pageSize = 4096;
std::once_flag installOnce;

void onBusError(int signalNumber, siginfo_t *info, void *context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (info->si_code == BUS_ADRERR) {
        for (GuardedRange &range : guardedRanges) {
            const std::uintptr_t start = range.start.load(std::memory_order_acquire);
            if (start == 0 || address < start)
                continue;
            const std::size_t length = range.length.load(std::memory_order_acquire);
            // A slot being reused for another mapping changes its start; skip it then.
            if (range.start.load(std::memory_order_acquire) != start || address - start >= length)
                continue;
            void *page = reinterpret_cast<void *>(address & ~std::uintptr_t(pageSize - 1));
            if (mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED)
                return;
            break;
        }
    }
    // Not one of ours: do what would have happened without this handler.
    if (previousBusAction.sa_flags & SA_SIGINFO) {
        previousBusAction.sa_sigaction(signalNumber, info, context);
        return;
    }
    if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(signalNumber);
        return;
    }
    // Back to the default, which ends the process as soon as this handler returns.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
    raise(signalNumber);
}

void installBusHandler()
{
    std::call_once(installOnce, [] {
        pageSize = std::size_t(sysconf(_SC_PAGESIZE));
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousBusAction);
    });
}

int guardRange(const void *address, std::size_t length)
{
    installBusHandler();
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    // Whole pages: a page past the end of the file faults even where the mapping's length ends inside it.
    const std::size_t pages = (length + pageSize - 1) / pageSize * pageSize;
    for (int slot = 0; slot < guardSlots; ++slot) {
        std::uintptr_t expected = 0;
        if (guardedRanges[slot].start.compare_exchange_strong(expected, start, std::memory_order_acq_rel)) {
            guardedRanges[slot].length.store(pages, std::memory_order_release);
            return slot;
        }
    }
    return -1;
}

void releaseRange(int slot)
{
    guardedRanges[slot].length.store(0, std::memory_order_release);
    guardedRanges[slot].start.store(0, std::memory_order_release);
}

} // namespace

namespace NSDataReallyMapped {

std::shared_ptr<const MappedData> dataWithContentsOfReallyMappedFile(const QString &path)
{
    // Opening without blocking: a FIFO would otherwise wait for a writer for ever. Only
    // a regular file is mapped.
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return nullptr;
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    const auto length = std::size_t(status.st_size);
    void *address = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, descriptor, 0);
    const int mapError = errno;
    close(descriptor);
    if (address == MAP_FAILED) {
        qCDebug(lcValues, "Map failed, errno=%d, %s", mapError, std::strerror(mapError));
        return nullptr;
    }
    const int slot = guardRange(address, length);
    if (slot < 0) {
        // Every guard slot is taken; an unguarded mapping could end the process.
        munmap(address, length);
        qCWarning(lcValues, "Map failed, too many mapped files");
        return nullptr;
    }
    return std::shared_ptr<const MappedData>(new MappedData(static_cast<const char *>(address), qsizetype(length), slot));
}

} // namespace NSDataReallyMapped

MappedData::MappedData(const char *address, qsizetype length, int guardSlot)
    : m_address(address), m_length(length), m_guardSlot(guardSlot)
{
}

MappedData::~MappedData()
{
    releaseRange(m_guardSlot);
    munmap(const_cast<char *>(m_address), std::size_t(m_length));
    const char *name = "~MappedData";
    const QByteArray ruler(63, '=');
    const QByteArray lineBreaks(8, '\n');
    qCDebug(lcValues, "%s [INFO] %s%s", name, ruler.constData(), lineBreaks.constData());
    qCDebug(lcValues, "%s [INFO] 释放内存映射资源...", name);
    qCDebug(lcValues, "%s [INFO] %s%s", name, lineBreaks.constData(), ruler.constData());
}
