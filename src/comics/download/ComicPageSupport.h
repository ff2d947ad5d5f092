#pragma once
// Small pieces both comic download pages need: the comic record from an opener's
// arguments, the phone's return to portrait, and the width a label's text takes.

#include <QVariantMap>

#include <memory>

class ComicsDetailModel;
namespace platform {
class Label;
class ViewController;
} // namespace platform

namespace ComicPageSupport {

// "comic" (a record's json) when it holds one; else the record kept for "comicId" in
// the download history or the comic store; else a record of "comicId" and "comicName".
// Null without a comic id above 0.
std::shared_ptr<ComicsDetailModel> comicFrom(const QVariantMap &arguments);
// On a phone whose interface is turned sideways (the reader held in landscape), turns
// the interface and the window upright.
void turnPhoneToPortrait(platform::ViewController *controller);
qreal textWidth(const platform::Label *label);

} // namespace ComicPageSupport
