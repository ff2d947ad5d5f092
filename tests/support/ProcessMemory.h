#pragma once
// The process's resident memory as the kernel counts it (/proc/self/status), for the
// tests and benchmarks that bound what a piece of work takes: its growth over a stretch
// of work, the peak included. The kernel's own peak is started again where it allows
// (/proc/self/clear_refs); samples taken along the way stand in where it does not.

#include <QFile>
#include <QtGlobal>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace testsupport {

// Hands what the allocator keeps of freed memory back to the kernel, so that a measure
// started next counts what its own work takes rather than reusing pages earlier work left
// resident (which counts as no growth at all).
inline void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

class MemoryGrowth {
public:
    MemoryGrowth() : m_start(residentKb()), m_sampled(m_start), m_peakFromStart(resetPeak()) {}

    // Notes what is resident now, for a peak the kernel cannot be asked for.
    void sample() { m_sampled = std::max(m_sampled, residentKb()); }
    // The most held since the start, above what was held then, in MiB.
    double peakMb()
    {
        sample();
        const qint64 peak = m_peakFromStart ? std::max(m_sampled, field("VmHWM:")) : m_sampled;
        return double(peak - m_start) / 1024;
    }
    // What is held now above what was held at the start, in MiB.
    double nowMb() const { return double(residentKb() - m_start) / 1024; }

    // In KiB; 0 when the kernel does not say.
    static qint64 residentKb() { return field("VmRSS:"); }

private:
    static qint64 field(const char *name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray key(name);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(key))
                return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
        }
        return 0;
    }
    // "5" starts the kernel's peak again from what is resident now.
    static bool resetPeak()
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
            return false;
        refs.close();
        return field("VmHWM:") <= field("VmRSS:") + 1024;
    }

    qint64 m_start;
    qint64 m_sampled;
    bool m_peakFromStart;
};

} // namespace testsupport
