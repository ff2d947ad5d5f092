#include "app/Hooks.h"

#include "BookShelf/BookShelfReaderShelf.h"
#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"
#include "account/AccountService.h"
#include "audio/AlbumService.h"
#include "comics/reader/store/ComicsService.h"
#include "shell/AppServiceCore.h"
#include "shell/LocaleService.h"
#include "shell/web/WebView.h"

namespace app {

void installHooks()
{
    AccountService::installHooks();
    BookcaseService::installHooks();
    HistoryService::installHooks();
    AlbumService::installShelfHooks();
    ComicsService::installShelfHooks();
    BookShelfReaderShelf::install();
    LocaleService::installHooks();
    AppServiceCore::setUrlCacheClearer(&WebView::clearHttpCache);
}

} // namespace app
