#pragma once
// The one refusal of every opener of a novel's screen: an id of 0 or below names no
// novel, so the opener makes nothing and the hub opens nothing. A page is never made for
// a novel that cannot exist, on either form.

#include <QtGlobal>

namespace platform {
class ViewController;
}

namespace app {

// `make()` for a novel's id that can name one, else nullptr.
template <typename Make>
platform::ViewController *forNovel(qint64 id, Make make)
{
    if (id <= 0)
        return nullptr;
    return make();
}

} // namespace app
