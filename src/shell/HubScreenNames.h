#pragma once
// The names under which the navigation hub makes screens (AppService::screenNamed and
// pushScreenNamed), with the arguments each opener takes. The composition root installs
// one opener per name (see HubOpeners.h); every area asks the hub by these constants, so
// a name is spelled once.

#include <QLatin1StringView>

namespace HubScreenNames {

// The phone login form, pushed.
inline constexpr QLatin1StringView phoneLogin{"PhoneLoginViewController"};

// The tablet login form; its callers present it in a navigation controller of its own.
inline constexpr QLatin1StringView tabletLogin{"LoginViewController"};

// The registration form: "hideOwnBar" (true under a navigation bar) with its "title".
inline constexpr QLatin1StringView registerForm{"RegisterViewController"};
inline constexpr QLatin1StringView myAccount{"MyAccountViewController"};
inline constexpr QLatin1StringView password{"PasswordViewController"};
inline constexpr QLatin1StringView settings{"SettingViewController"};

// The phone's private messages.
inline constexpr QLatin1StringView messages{"MessageViewController"};

// The shelf's transfer page.
inline constexpr QLatin1StringView transfer{"TransferViewController"};

// The reading history: "type".
inline constexpr QLatin1StringView history{"HistoryViewController"};

// The tablet store front's history panel.
inline constexpr QLatin1StringView readRecordPanel{"ReadRecordHistoryViewController"};

// The in-app web page: "url".
inline constexpr QLatin1StringView webPage{"CommonWebViewViewController"};
inline constexpr QLatin1StringView about{"AboutViewController"};

// The help and feedback pager: "url" (the help page; the service's when absent).
inline constexpr QLatin1StringView helpAndFeedback{"HelperViewModel"};

// The full-screen feedback form (the tablet's).
inline constexpr QLatin1StringView feedback{"SuggestionViewController"};

// A novel's comment list: "novelId", "name", "cmtType" (0 short, 1 long).
inline constexpr QLatin1StringView novelComments{"NovelCmtViewController"};

// One comment with its replies: "novelId", "cmtId", "cmtType" (0 short, 1 long).
inline constexpr QLatin1StringView commentDetail{"CmtDetailViewController"};

// The phone chapter directory and bookmarks: "book" (std::shared_ptr<Book>).
inline constexpr QLatin1StringView chapterDirectory{"ContentViewController"};

// The phone novel detail page: "novelId".
inline constexpr QLatin1StringView novelDetail{"NovelDetailPhoneViewController"};

// The service's web form of the novel detail page: "novelId".
inline constexpr QLatin1StringView webNovelDetail{"BookDetailController"};
inline constexpr QLatin1StringView recharge{"BuyViewController"};

// The phone detail page's action dialogs, over its "viewModel".
inline constexpr QLatin1StringView novelFavouriteDialog{"NovelDetailActionFavViewController"};
inline constexpr QLatin1StringView novelBountyDialog{"NovelDetailActionPayViewController"};
inline constexpr QLatin1StringView novelTicketDialog{"NovelDetailActionTicketViewController"};
inline constexpr QLatin1StringView novelScoreDialog{"NovelDetailActionScoreViewController"};

// The phone's long comment form: "novelId".
inline constexpr QLatin1StringView longCommentForm{"NovelLongCmtFormViewController"};

// The tablet detail page's catalogue panel: "novelDetail", "showInRight", "selectIndex", "book", "host".
inline constexpr QLatin1StringView tabletDirectoryPanel{"CategoryMainViewController"};

// The tablet comment forms and comment panels.
inline constexpr QLatin1StringView tabletShortCommentForm{"AddShortCommentViewController"};
inline constexpr QLatin1StringView tabletLongCommentForm{"AddLongCommentViewController"};
inline constexpr QLatin1StringView tabletShortCommentDetail{"ShortCommentDetailViewController"};
inline constexpr QLatin1StringView tabletLongCommentDetail{"LongCommentDetailViewController"};
inline constexpr QLatin1StringView tabletCommentPanel{"SimpleCmtControllerHD"};

// The phone's novel download page: "book".
inline constexpr QLatin1StringView novelDownload{"DownloadViewController"};

// The tablet directory panel's download tab.
inline constexpr QLatin1StringView tabletNovelDownload{"DownloadHDViewController"};

// The chapter management page of the shelf's downloads.
inline constexpr QLatin1StringView downloadCategoryList{"DownloadCategoryListViewController"};

// The album page's directory and download sub-pages.
inline constexpr QLatin1StringView albumDirectory{"MediaDetailDirectoryViewController"};
inline constexpr QLatin1StringView albumDownload{"MediaDetailDownloadViewController"};
inline constexpr QLatin1StringView albumCommentList{"MediaShortCommentListViewController"};
inline constexpr QLatin1StringView albumCommentDetail{"MediaShortCommentDetailViewController"};

// The store front's album list.
inline constexpr QLatin1StringView albumList{"AlbumListViewController"};

// The comic pages: directory, download, downloaded chapters, the reader's menu ("viewModel"), comments.
inline constexpr QLatin1StringView comicDirectory{"ComicDirectoryViewController"};
inline constexpr QLatin1StringView comicDownload{"ComicDownloadViewController"};
inline constexpr QLatin1StringView comicCategoryList{"ComicCategoryListViewController"};
inline constexpr QLatin1StringView comicReaderMenu{"ComicReaderMenuViewController"};
inline constexpr QLatin1StringView comicCommentList{"ComicShortCommentListViewController"};
inline constexpr QLatin1StringView comicCommentDetail{"ComicShortCommentDetailViewController"};

// The store front's comic list.
inline constexpr QLatin1StringView comicList{"ComicsListViewController"};

// The store front's channel page: "metaType" 0 to 2, or "typeName" with "typeId".
inline constexpr QLatin1StringView channelPage{"LibraryMetaViewController"};
inline constexpr QLatin1StringView categoryPage{"LibraryTypeViewController"};
inline constexpr QLatin1StringView searchPage{"SearchPhoneViewController"};

// The novel search of the tablet store front and the comments tab.
inline constexpr QLatin1StringView novelSearchPage{"SearchViewController"};

// The phone's author pages: my novels (no arguments).
inline constexpr QLatin1StringView myNovels{"MyNovelViewController"};

// The review page of a novel not approved yet: "novelId", "novelName", "applyStatus".
inline constexpr QLatin1StringView novelReview{"MyNovelReviewViewController"};

// The manage pager of an approved novel: "novelId", "novelName".
inline constexpr QLatin1StringView managePager{"ManagerNovelViewModel"};

// The form that creates a novel (no arguments).
inline constexpr QLatin1StringView createNovel{"CreateMyNovelViewController"};

// The tablet author page's tabs: "novelId" or "novel", and the "host" page.
inline constexpr QLatin1StringView tabletChapterTab{"MineNovelEditChapter"};
inline constexpr QLatin1StringView tabletCommentTab{"MineNovelEditComment"};

// The reader's menus, each made with "viewModel" (std::shared_ptr<ReaderViewModel>).
inline constexpr QLatin1StringView readerMenu{"ReaderMenuViewController"};
inline constexpr QLatin1StringView tabletReaderMenu{"ReaderMenuViewControllerHD"};
inline constexpr QLatin1StringView autoReadMenu{"AutoReaderMenuViewController"};
inline constexpr QLatin1StringView addPocketTips{"AddPocketTipsViewController"};

// The phone settings board of the reader's menu: "viewModel"; laid into a 305 by 200 area.
inline constexpr QLatin1StringView readerSettingBoard{"ReaderSettingMenuViewControllerPhone"};

// The wallet's pages.
inline constexpr QLatin1StringView autoBuyManage{"AutoBuyManageViewController"};
inline constexpr QLatin1StringView ticket{"TicketController"};
inline constexpr QLatin1StringView vipRecord{"VipRecordViewController"};

} // namespace HubScreenNames
