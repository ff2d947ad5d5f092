#pragma once
// The names by which the author pages open screens through the navigation hub, with
// the arguments each takes. A name nobody registers is only logged by the hub.

#include <QString>

namespace AuthorScreens {

// The phone's my novels (no arguments); the account page opens it by this name.
inline const QString kMyNovels = QStringLiteral("MyNovelViewController");
// The review page of a novel not approved yet: "novelId", "novelName", "applyStatus".
inline const QString kReview = QStringLiteral("MyNovelReviewViewController");
// The manage pager of an approved novel: "novelId", "novelName".
inline const QString kManagePager = QStringLiteral("ManagerNovelViewModel");
// The form that creates a novel (no arguments).
inline const QString kCreateNovel = QStringLiteral("CreateMyNovelViewController");

} // namespace AuthorScreens
