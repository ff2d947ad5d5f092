/*
 * Builds the entry for a just posted comment by filling a BookLibCommentDetail and returning a
 * copy of its dictionary.
 */
#include "comments/model/PostedComment.h"

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "comments/model/BookLibCommentDetail.h"

namespace PostedComment {

QVariantMap make(qint64 commentId, qint64 novelId, const QString &content)
{
    BookLibCommentDetail record;
    record.setCommentId(qint32(commentId));
    record.setNovelId(qint32(novelId));
    record.setReplyNum(0);
    record.setContent(content);
    // Account and money are looked up separately and either may be null; the fields that depend on
    // a missing one are then simply not set.
    if (const std::shared_ptr<Account> account = AccountService::currentAccount()) {
        record.setDisplayName(account->nickName);
        record.setAvatar(account->avatar);
        record.setRoleName(account->roleName);
    }
    if (const std::shared_ptr<AccountMoney> money = AccountService::currentAccountMoney())
        record.setVipLevel(qint32(money->vipLevel));
    record.setCreateTime(BookLibCommentDetail::deviceTimeText(QDateTime::currentDateTime()));
    const QVariantMap *entries = record.getMemberships();
    return entries ? *entries : QVariantMap();
}

} // namespace PostedComment
