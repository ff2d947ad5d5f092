#pragma once
// How a comment page shows a form: the form becomes a child screen whose view covers the
// page's form area, which takes touches only while a form is in it, so a page without a
// form lets every touch through to its lists.

namespace platform {
class View;
class ViewController;
} // namespace platform

namespace CommentFormHost {

// Makes the form area, lying over the whole of `host`'s view and letting touches through.
platform::View *makeFormArea(platform::ViewController *host);
void embed(platform::ViewController *host, platform::View *area, platform::ViewController *form);
// Takes the form out and deletes it.
void remove(platform::View *area, platform::ViewController *form);

} // namespace CommentFormHost
