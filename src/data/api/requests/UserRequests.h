#pragma once
// Requests of the signed-in user: profile, password, avatar and registration; pockets
// and the novels in them; the server's reading positions; and a user's actions on a
// novel (like, score, monthly-ticket vote, bounty). Paths under "/user" never get an
// offline copy.

#include "data/api/requests/ImageUploadHttpClient.h"

#include <QVariantList>

#include <optional>

// GET /user, kept in the account-foreground store for the store's own lifetime.
// fetchOnlineUserInfo() asks with {expand: "intro"} from the network; fetchUserInfo()
// asks with nothing and may be answered from the store; they keep separate answers.
class UserGetClient : public CatalogueHttpClient {
public:
    UserGetClient();
    quint64 fetchOnlineUserInfo();
    quint64 fetchUserInfo();
};

// PUT /user: a password change.
class UpdateUserPutClient : public CatalogueHttpClient {
public:
    UpdateUserPutClient();
    quint64 updatePassword(const QString &oldPassword, const QString &newPassword);
};

// PUT /user/Avatar with the picture as the multipart file "logo" ("logo.jpg").
class UpdateAvatarPutClient : public ImageUploadHttpClient {
public:
    UpdateAvatarPutClient();
    quint64 updateAvatar(const QImage &avatar);
    // The new picture's address ("avatar"), when the answer gives it as text.
    static std::optional<QString> avatarOf(const HttpClientResponse &response);

    QImage avatar() const { return image(); }
    void setAvatar(const QImage &avatar) { setImage(avatar); }

protected:
    QString fileName() const override;
};

// POST /user: registration. A network answer (type 1) sends the device report again,
// now with the new account (ApiHooks::sendbackDeviceInfo).
class RegisterPostClient : public CatalogueHttpClient {
public:
    RegisterPostClient();
    quint64 registerWithUserName(const QString &userName, const QString &nickName, const QString &passWord,
                                 const QString &email);
    void afterPerformFinishWithResponse(const HttpClientResponse &response) override;
};

// GET /user/Pockets, kept 3600 s in the account-foreground store.
class PocketsGetClient : public CatalogueHttpClient {
public:
    PocketsGetClient();
    quint64 loadPocketsForceOnRemote(bool forceOnRemote);
    quint64 loadPockets(const QVariantMap &parameters, bool onRemote);
    // The user's pockets, when the service accepted the answer (from the network or a
    // cache) and its "data" is their list, every entry a pocket. An error envelope, data of
    // another kind or a list holding anything but pockets gives none: the pockets kept on
    // the device stay as they are.
    static std::optional<QVariantList> pocketsOf(const HttpClientResponse &response);
    // A pocket object: a map whose "pocketId" is a whole number above 0.
    static bool isPocket(const QVariant &entry);
    static bool arePockets(const QVariantList &entries);
};

// POST /user/Pockets: a new pocket named `name`.
class CreatePocketsPostClient : public CatalogueHttpClient {
public:
    CreatePocketsPostClient();
    quint64 create(const QString &name);
};

// PUT /user/Pockets/{pocketId}.
class UpdatePocketPutClient : public CatalogueHttpClient {
public:
    UpdatePocketPutClient();
    quint64 updatePocket(const QVariantMap &parameters);
};

// DELETE /user/Pockets/{pocketId}.
class RemovePocketsDeleteClient : public CatalogueHttpClient {
public:
    RemovePocketsDeleteClient();
    quint64 removePocket(qint64 pocketId);
};

// POST /pockets/{packetId}/novels; `packetId` -1 is allowed.
class AddNovelToPocketPostClient : public CatalogueHttpClient {
public:
    AddNovelToPocketPostClient();
    quint64 addPocketNovel(const QVariantMap &parameters);
};

// DELETE /user/pockets/novels/{novelId}.
class RemoveNovelDeleteClient : public CatalogueHttpClient {
public:
    RemoveNovelDeleteClient();
    quint64 removeNovel(qint64 novelId);
};

// GET /user/NovelViews: the reading positions, kept 1200 s under "user_novel_views".
class NovelViewsGetClient : public CatalogueHttpClient {
public:
    NovelViewsGetClient();
    quint64 loadNovelViews();
};

// PUT /user/NovelViews/{novelId}: the chapter last read.
class UpdateNovelViewsPutClient : public CatalogueHttpClient {
public:
    UpdateNovelViewsPutClient();
    quint64 updateNovelViews(const QVariantMap &parameters);
};

// POST /novels/{novelId}/favs.
class NovelAddFavPostClient : public CatalogueHttpClient {
public:
    NovelAddFavPostClient();
    quint64 addFav(const QVariantMap &parameters);
};

// POST /novels/{novelId}/points: `point` 1..10.
class NovelAddPointPostClient : public CatalogueHttpClient {
public:
    NovelAddPointPostClient();
    quint64 addPoint(const QVariantMap &parameters);
};

// POST /novels/{novelId}/tickets: `num` at least 1.
class NovelAddTicketPostClient : public CatalogueHttpClient {
public:
    NovelAddTicketPostClient();
    quint64 payTicket(const QVariantMap &parameters);
};

// POST /novels/{novelId}/bonus: `fireMoney` not negative.
class NovelPayBonusPostClient : public CatalogueHttpClient {
public:
    NovelPayBonusPostClient();
    quint64 payBouns(const QVariantMap &parameters);
};
