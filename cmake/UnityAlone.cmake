# Sources that compile on their own, outside their library's unity build: each has a name
# private to the file (anonymous namespace or static) that another file of the same
# library also defines. Renaming the helper, or moving it to a header both include,
# takes the file off this list.


set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/author/tablet/MineNovelEditComment.cpp
  TARGET_DIRECTORY lintrove_author PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  ${PROJECT_SOURCE_DIR}/src/comments/tablet/TabletCommentListPanel.cpp
  TARGET_DIRECTORY lintrove_comments_tablet PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
