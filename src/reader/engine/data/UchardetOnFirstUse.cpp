// The character-set detector's functions, opened with the first local book read (see
// platform/SystemLibrary.h).

#include "platform/SystemLibrary.h"

#include <uchardet/uchardet.h>

namespace {

constexpr const char *kUchardetLibrary = "uchardet";
constexpr int kUchardetVersion = 0;

} // namespace

// The last argument has the function's own return type: a null detector, a nonzero status
// (failure, for uchardet_handle_data), an empty charset name, or void() where nothing is returned.
// Each signature has to agree with the one declared in uchardet.h, and the second list passes the
// same parameters on in order.
LINTROVE_CALL_ON_FIRST_USE(kUchardetLibrary, kUchardetVersion, uchardet_t, uchardet_new, (void), (), nullptr)
LINTROVE_CALL_ON_FIRST_USE(kUchardetLibrary, kUchardetVersion, void, uchardet_delete, (uchardet_t ud), (ud), void())
LINTROVE_CALL_ON_FIRST_USE(kUchardetLibrary, kUchardetVersion, int, uchardet_handle_data,
                           (uchardet_t ud, const char *data, size_t len), (ud, data, len), -1)
LINTROVE_CALL_ON_FIRST_USE(kUchardetLibrary, kUchardetVersion, void, uchardet_data_end, (uchardet_t ud), (ud), void())
LINTROVE_CALL_ON_FIRST_USE(kUchardetLibrary, kUchardetVersion, const char *, uchardet_get_charset, (uchardet_t ud), (ud), "")
