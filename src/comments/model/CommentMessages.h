#pragma once
// The failure texts of the comment models, one rule each, so every failure carries a
// message a person can read.

#include <QString>
#include <QVariant>

class HttpClientResponse;
class ApiResponse;

namespace CommentMessages {

inline const QString kNoNetwork = QStringLiteral("没有网络");
inline const QString kParamsError = QStringLiteral("参数错误");
inline const QString kFailed = QStringLiteral("操作不成功，请稍候再试");
inline const QString kUnknown = QStringLiteral("未知错误");
inline const QString kSignInFirst = QStringLiteral("您当前尚未登陆，需要登陆后才能提交评论");

// The "msg" of the answer's "status" object; null when there is none.
QString statusMessage(const HttpClientResponse &response);

// A form's failure: the status message, else the response's own, else by kind
// ("没有网络", "参数错误", else "操作不成功，请稍候再试").
QString formFailure(const HttpClientResponse &response);

// A list or detail model's failure: the status message, else the interface-language
// text of "没有网络" without network and "未知错误" otherwise.
QString modelFailure(const HttpClientResponse &response);

// A comic or album post that the service refused: ends the local session on 502 and
// says to sign in; else the answer's message, else "操作不成功，请稍候再试".
QString mediaPostFailure(const ApiResponse &response);

} // namespace CommentMessages
