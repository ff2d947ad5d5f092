#pragma once
// The rules every message screen shares, as plain functions over message dictionaries:
// who the other party is, the four ways a time is written, when the tablet conversation
// shows a time line, how its pages join the rows, and what the send popup accepts.

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace MessageRules {

struct Peer {
    qint64 accountId = -1;
    QString nickName;
};

// The other party relative to `userId`: the recipient when the user sent the message,
// otherwise the sender. Ids compare as integers.
Peer peerOf(const QVariantMap &message, qint64 userId);
// The peer for the signed-in user (the sender's side while nobody is signed in).
Peer peerOfCurrentUser(const QVariantMap &message);
// True when the message was written by `userId`.
bool isSentBy(const QVariantMap &message, qint64 userId);

// The phone list: the ISO time (a 19-character text is UTC+08:00) as the device's
// "yyyy-MM-dd"; empty when it does not parse.
QString phoneListTime(const QString &createTime);
// The tablet list: the raw text with every "T" as a blank.
QString tabletListTime(const QString &createTime);
// The tablet conversation: "T" as a blank, read in the device's zone; invalid when it
// does not parse.
QDateTime tabletThreadDate(const QString &createTime);
// "今天", "昨天" or the medium date, a blank and the short time, relative to `now`; empty
// when the time does not parse.
QString tabletThreadTime(const QString &createTime, const QDateTime &now);
// A message the popup records: the device's time as "yyyy-MM-ddTHH:mm:ss".
QString localCreateTime(const QDateTime &now);

// The tablet conversation shows a time line over the first row and over every row
// written 120 s or more after the row before it; a time that does not parse shows none.
inline constexpr qint64 kTimeLineSeconds = 120;
bool showsTimeLine(const QVariantList &rows, int row);

// The conversation's pages arrive newest first. Page 0 replaces the rows; a later page
// goes above them. Either way the rows stay oldest first.
QVariantList joinedPage(const QVariantList &rows, const QVariantList &page, qint64 pageNo);

// Moves the conversation of `sent` to the top of the list rows: the row between the same
// two accounts (either way round) is taken out, `sent` goes first.
QVariantList withSentOnTop(const QVariantList &rows, const QVariantMap &sent);
// The list rows without the conversation with `peerId`, for the signed-in `userId`.
QVariantList withoutPeer(const QVariantList &rows, qint64 peerId, qint64 userId);

// The popup's checks; an empty text means the input passes.
inline constexpr int kMaxContentLength = 200;
QString nickNameProblem(const QString &typedNickName);
QString contentProblem(const QString &typedContent);
// Blanks and line breaks off both ends.
QString trimmed(const QString &text);

} // namespace MessageRules
