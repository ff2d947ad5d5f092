/*
 * Opens a path only if it names a regular file and not a symbolic link, and for writing only if
 * the file has no second hard link; the caller closes the descriptor.
 */
#include "data/store/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace store {

int openRegularFile(const QString &path, int flags, struct stat &info, mode_t mode)
{
    // Truncation waits until the checks pass, so a refused file keeps its content.
    const bool truncate = (flags & O_TRUNC) != 0;
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    // Non-blocking only for the open itself, so that a pipe planted there cannot hold it.
    const int fd = ::open(QFile::encodeName(path).constData(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0)
        return -1;
    const int status = ::fcntl(fd, F_GETFL);
    // The second fstat refreshes info, whose size was read before the truncation.
    const bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (!writes || info.st_nlink == 1) && status >= 0
                        && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0
                        && (!truncate || (::ftruncate(fd, 0) == 0 && ::fstat(fd, &info) == 0));
    if (!usable) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace store
