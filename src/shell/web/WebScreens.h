#pragma once
// The names under which the web pages reach native screens through the navigation hub
// (AppService::screenNamed), with the arguments each takes, and the names under which
// the web pages themselves are installed there.

#include <QMetaType>
#include <QString>

#include <memory>

class Book;

namespace WebScreens {

// Comment list of a novel: "novelId", "name", "cmtType" (0 short, 1 long).
inline const QString novelComments = QStringLiteral("NovelCmtViewController");
// One comment with its replies: "novelId", "cmtId", "cmtType" (0 short, 1 long).
inline const QString commentDetail = QStringLiteral("CmtDetailViewController");
// The phone chapter directory and bookmarks: "book" (std::shared_ptr<Book>).
inline const QString chapterDirectory = QStringLiteral("ContentViewController");
// The phone novel detail page: "novelId".
inline const QString novelDetail = QStringLiteral("NovelDetailPhoneViewController");
inline const QString phoneLogin = QStringLiteral("PhoneLoginViewController");
inline const QString tabletLogin = QStringLiteral("LoginViewController");
inline const QString recharge = QStringLiteral("BuyViewController");

// The web pages, for the areas above: "url".
inline const QString webPage = QStringLiteral("CommonWebViewViewController");
inline const QString about = QStringLiteral("AboutViewController");
// The help and feedback pager: "url" (the help page; the service's when absent).
inline const QString helpAndFeedback = QStringLiteral("HelperViewModel");
// The full-screen feedback form (the tablet's).
inline const QString feedback = QStringLiteral("SuggestionViewController");

} // namespace WebScreens

Q_DECLARE_METATYPE(std::shared_ptr<Book>)
