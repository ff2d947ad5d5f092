# Sources that compile on their own, outside their library's unity build: each has a name
# private to the file (anonymous namespace or static) that another file of the same
# library also defines. Renaming the helper, or moving it to a header both include,
# takes the file off this list.

set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/account/screens/MineAccountView.cpp
  ${PROJECT_SOURCE_DIR}/src/account/screens/MineMainViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/account/screens/MineSettingView.cpp
  ${PROJECT_SOURCE_DIR}/src/account/screens/MineViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/account/screens/MyAccountViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/account/screens/PhoneLoginViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/account/screens/SettingViewController.cpp
  TARGET_DIRECTORY lintrove_account_screens PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/data/api/ApiSession.cpp
  ${PROJECT_SOURCE_DIR}/src/data/api/requests/CommentRequests.cpp
  ${PROJECT_SOURCE_DIR}/src/data/api/requests/NovelRequests.cpp
  ${PROJECT_SOURCE_DIR}/src/data/api/requests/UserRequests.cpp
  ${PROJECT_SOURCE_DIR}/src/data/api/requests/WalletRequests.cpp
  TARGET_DIRECTORY lintrove_api PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/audio/MediaDetailMainViewModel.cpp
  TARGET_DIRECTORY lintrove_audio PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/author/phone/CreateMyNovelViewModel.cpp
  ${PROJECT_SOURCE_DIR}/src/author/phone/EditArticleForm.cpp
  ${PROJECT_SOURCE_DIR}/src/author/phone/ManagerNovelCategoryCollectionFooterReusableView.cpp
  ${PROJECT_SOURCE_DIR}/src/author/phone/ManagerNovelCommetViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/author/phone/ManagerNovelInfoViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/author/records/AuthorNovel.cpp
  ${PROJECT_SOURCE_DIR}/src/author/tablet/EditNovelIntroViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/author/tablet/MineNovelDetailViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/author/tablet/MineNovelEditComment.cpp
  ${PROJECT_SOURCE_DIR}/src/author/tablet/MineNovelEditDataView.cpp
  ${PROJECT_SOURCE_DIR}/src/author/tablet/MineNovelTableViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/author/tablet/MineNovelView.cpp
  TARGET_DIRECTORY lintrove_author PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/comics/download/ComicDownloadViewController.cpp
  TARGET_DIRECTORY lintrove_comic_download PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/comics/reader/screens/reader/ComicFlowContentReaderViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/comics/reader/screens/reader/ComicsFlowContentViewModel.cpp
  TARGET_DIRECTORY lintrove_comic_reader_screens PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/comments/screens/NovelCmtLongListViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/screens/NovelCmtShortListViewController.cpp
  TARGET_DIRECTORY lintrove_comment_screens PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/comments/model/CommentDetailModels.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/model/CommentTextDocument.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/model/MediaCommentListViewModels.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/model/NovelCmtViewModel.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/model/NovelCommentViewModel.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/model/ShortCmtFormViewModel.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/model/WonderfulCmtViewModel.cpp
  TARGET_DIRECTORY lintrove_comments PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/comments/media/MediaShortCommentListPages.cpp
  TARGET_DIRECTORY lintrove_comments_media PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/comments/tablet/AddShortCommentViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/tablet/TabletCommentDetailPanel.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/tablet/TabletCommentListPanel.cpp
  ${PROJECT_SOURCE_DIR}/src/comments/tablet/TabletCommentPopup.cpp
  TARGET_DIRECTORY lintrove_comments_tablet PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/detail/phone/NovelDetailCmtTableViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/phone/NovelDetailGetFansInfoViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/phone/NovelDetailSimpleCmtTableViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/phone/NovelDetailTagsCellTableViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/phone/NovelInfoTableViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/tablet/NovelDetailActionViewModel.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/tablet/NovelDetailMainViewModel.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/tablet/NovelDetailRightCmtsListlTableViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/tablet/NovelDetailShortCmtTableViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/tablet/NovelDetailTabletCells.cpp
  ${PROJECT_SOURCE_DIR}/src/detail/tablet/NovelDetailViewController.cpp
  TARGET_DIRECTORY lintrove_detail PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/foundation/screens/ZRProgressHUB.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/widgets/QKSegmenView.cpp
  TARGET_DIRECTORY lintrove_foundation PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/library/phone/LibraryCommendNavCollectionViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/library/phone/LibraryListViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/library/phone/LibrarySelectionCommendPagerViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/library/phone/LibraryTypeViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/library/search/SearchPhoneViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/library/search/SearchViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/library/tablet/LibCommendContentView.cpp
  ${PROJECT_SOURCE_DIR}/src/library/tablet/LibCommentCollectionReusableView.cpp
  ${PROJECT_SOURCE_DIR}/src/library/tablet/LibNewestContentView.cpp
  TARGET_DIRECTORY lintrove_library PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/platform/Keyboard.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/ViewController.cpp
  TARGET_DIRECTORY lintrove_platform PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/platform/NetworkAddress.cpp
  TARGET_DIRECTORY lintrove_platform_core PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/reader/engine/pages/OnlineContentProvider.cpp
  ${PROJECT_SOURCE_DIR}/src/reader/engine/pages/QKImageView.cpp
  ${PROJECT_SOURCE_DIR}/src/reader/engine/pages/SinglePagerViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/reader/engine/pages/VipTipsView.cpp
  TARGET_DIRECTORY lintrove_reader_engine PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/reader/menus/BottomActionMenuView.cpp
  ${PROJECT_SOURCE_DIR}/src/reader/menus/ChapterTableViewCell.cpp
  ${PROJECT_SOURCE_DIR}/src/reader/menus/DirViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/reader/menus/SegmentBoard.cpp
  TARGET_DIRECTORY lintrove_reader_menus PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/shell/TabView.cpp
  TARGET_DIRECTORY lintrove_shell PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/social/MessageTableViewCells.cpp
  ${PROJECT_SOURCE_DIR}/src/social/MineMessageView.cpp
  ${PROJECT_SOURCE_DIR}/src/social/MsgGroupView.cpp
  ${PROJECT_SOURCE_DIR}/src/social/MsgView.cpp
  ${PROJECT_SOURCE_DIR}/src/social/composer/PublicDynamicForwardCells.cpp
  ${PROJECT_SOURCE_DIR}/src/social/composer/PublicDynamicViewController.cpp
  TARGET_DIRECTORY lintrove_social PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/social/user/UserFollowViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/social/user/UserHeaderView.cpp
  TARGET_DIRECTORY lintrove_social_user PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/foundation/values/NSStringZRPredicate.cpp
  TARGET_DIRECTORY lintrove_values PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/wallet/BuyViewController.cpp
  ${PROJECT_SOURCE_DIR}/src/wallet/MinePayView.cpp
  ${PROJECT_SOURCE_DIR}/src/wallet/RecordListPage.cpp
  ${PROJECT_SOURCE_DIR}/src/wallet/TicketController.cpp
  TARGET_DIRECTORY lintrove_wallet PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/shell/web/SuggestionViewController.cpp
  TARGET_DIRECTORY lintrove_web PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
