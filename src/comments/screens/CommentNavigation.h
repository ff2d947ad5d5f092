#pragma once
// Pushes a comment page from a page of the comment screens: onto the stack `from` is in,
// else the application's.

namespace platform {
class ViewController;
}

namespace CommentNavigation {

void push(platform::ViewController *from, platform::ViewController *page);

} // namespace CommentNavigation
