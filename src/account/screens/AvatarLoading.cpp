#include "account/screens/AvatarLoading.h"

#include "foundation/values/NSStringExtension.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/ImageView.h"

#include <QVariant>

namespace {
// The address whose picture the view shows; none while it shows a placeholder.
const char *const kShownAddress = "account_shownAvatarAddress";
} // namespace

namespace AvatarLoading {

void show(platform::ImageView *view, const QString &address, const QString &placeholder)
{
    const QString wanted = NSStringExtension::isEmpty(address) ? QString() : address;
    const bool shown = !wanted.isEmpty() && view->property(kShownAddress).toString() == wanted;
    if (!shown) {
        view->setProperty(kShownAddress, QVariant());
        view->setImage(platform::imageNamed(placeholder));
    }
    // The loader runs this only for the view's latest load, and never once the view is gone.
    CoverImageLoader::load(view, wanted, CoverImageLoader::Options::uncached(), [view, wanted](const QImage &, bool ok) {
        if (ok)
            view->setProperty(kShownAddress, wanted);
    });
}

} // namespace AvatarLoading
