#pragma once
// The signed-in user's avatar in the account pages, shown again at every reload of the
// header or the row that holds it. The pictures are kept nowhere (a new avatar may come
// under the old address), so each showing fetches the picture again; while it does, a
// view that already shows the picture of that address keeps it, where a first showing
// stands on the placeholder. Without that, every reload of the list blinked to the
// placeholder until the download was back.

class QString;
namespace platform {
class ImageView;
}

namespace AvatarLoading {

// `placeholder` (a resource picture) unless `view` shows the picture of `address`
// already, then the picture downloaded from a non-blank `address` once it arrives. A
// failed address is tried again at the next call.
void show(platform::ImageView *view, const QString &address, const QString &placeholder);

} // namespace AvatarLoading
