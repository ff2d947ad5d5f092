#pragma once
// A whole file mapped read-only into memory without copying: the bytes stay in the
// file's pages and are loaded on demand, so large books stay out of the heap. The
// mapping is released when the last reference to the MappedData goes away.
//
// A file that shrinks while mapped does not end the process: the bytes it no longer
// has read as zeros. A file changed in place may show its new bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class MappedData;

namespace NSDataReallyMapped {

// None when the file cannot be opened or mapped (an empty file cannot be mapped), and
// at once for anything that is not a regular file (a folder, a FIFO, a device).
std::shared_ptr<const MappedData> dataWithContentsOfReallyMappedFile(const QString &path);

} // namespace NSDataReallyMapped

class MappedData {
public:
    ~MappedData();
    MappedData(const MappedData &) = delete;
    MappedData &operator=(const MappedData &) = delete;

    const char *data() const { return m_address; }
    // The file's size when it was mapped.
    qsizetype size() const { return m_length; }
    QByteArrayView view() const { return QByteArrayView(m_address, m_length); }
    // The bytes as a QByteArray without copying; valid only while this object lives.
    QByteArray bytes() const { return QByteArray::fromRawData(m_address, m_length); }

private:
    friend std::shared_ptr<const MappedData> NSDataReallyMapped::dataWithContentsOfReallyMappedFile(const QString &);
    MappedData(const char *address, qsizetype length, int guardSlot);

    const char *m_address;
    qsizetype m_length;
    int m_guardSlot;
};
