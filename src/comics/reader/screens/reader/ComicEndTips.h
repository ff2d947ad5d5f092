#pragma once
// What both page modes show when there is no page before or after: "前面没有了" or
// "后面没有了", and at the end while auto page-turning runs "后面没有内容了，退出自动阅读",
// which also ends it.

namespace platform {
class ViewController;
}
class ComicsReaderViewModel;

namespace ComicEndTips {

void show(platform::ViewController *host, ComicsReaderViewModel &model, bool forward);

} // namespace ComicEndTips
