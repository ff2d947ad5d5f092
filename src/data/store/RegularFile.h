#pragma once
// Opening a file without following a symbolic link in its place: the last component of
// the path must itself be a regular file, so a link planted where a file goes is never
// read, written, resized or created through (the folders above it are the caller's
// own). Callable from any thread.

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace store {

// The descriptor (close-on-exec) of the regular file at `path`, opened with the open(2)
// `flags` given and, when O_CREAT creates it, `mode`; its status goes to `info`. -1
// when nothing can be opened there, or what is there is a symbolic link, no regular
// file (a pipe or a device is refused without waiting for its other end), or, opened
// for writing, a file with more than one name (a hard link planted in its place would
// be written elsewhere too). O_TRUNC takes effect only once the file has passed.
int openRegularFile(const QString &path, int flags, struct stat &info, mode_t mode = 0644);

} // namespace store
