// The archive library's functions that the transfer page's archives are read with,
// opened with the first of them (see platform/SystemLibrary.h).

#include "platform/SystemLibrary.h"

#include <minizip/unzip.h>

namespace {

// Shared by each line below: a handle from unzOpen64 is passed to the other functions, so they
// have to come from the same library.
constexpr const char *kMinizipLibrary = "minizip";
// Has to fit the unzip.h included above, since the lookup goes by name and does not compare
// signatures.
constexpr int kMinizipVersion = 1;

} // namespace

// A null handle is how minizip reports an archive it cannot open. The functions below that answer
// an int are given UNZ_INTERNALERROR, a negative code, as their last argument: zero would read as
// UNZ_OK, and from unzReadCurrentFile as the end of the entry.
LINTROVE_CALL_ON_FIRST_USE(kMinizipLibrary, kMinizipVersion, unzFile, unzOpen64, (const void *path), (path), nullptr)
LINTROVE_CALL_ON_FIRST_USE(kMinizipLibrary, kMinizipVersion, int, unzClose, (unzFile file), (file), UNZ_INTERNALERROR)
LINTROVE_CALL_ON_FIRST_USE(kMinizipLibrary, kMinizipVersion, int, unzGoToFirstFile, (unzFile file), (file), UNZ_INTERNALERROR)
LINTROVE_CALL_ON_FIRST_USE(kMinizipLibrary, kMinizipVersion, int, unzGoToNextFile, (unzFile file), (file), UNZ_INTERNALERROR)
LINTROVE_CALL_ON_FIRST_USE(kMinizipLibrary, kMinizipVersion, int, unzGetCurrentFileInfo64,
                           (unzFile file, unz_file_info64 *pfile_info, char *szFileName, uLong fileNameBufferSize,
                            void *extraField, uLong extraFieldBufferSize, char *szComment, uLong commentBufferSize),
                           (file, pfile_info, szFileName, fileNameBufferSize, extraField, extraFieldBufferSize, szComment,
                            commentBufferSize),
                           UNZ_INTERNALERROR)
LINTROVE_CALL_ON_FIRST_USE(kMinizipLibrary, kMinizipVersion, int, unzOpenCurrentFile, (unzFile file), (file), UNZ_INTERNALERROR)
LINTROVE_CALL_ON_FIRST_USE(kMinizipLibrary, kMinizipVersion, int, unzReadCurrentFile,
                           (unzFile file, voidp buf, unsigned len), (file, buf, len), UNZ_INTERNALERROR)
LINTROVE_CALL_ON_FIRST_USE(kMinizipLibrary, kMinizipVersion, int, unzCloseCurrentFile, (unzFile file), (file),
                           UNZ_INTERNALERROR)
