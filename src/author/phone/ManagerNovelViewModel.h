#pragma once
// The one model behind the phone pages of a single novel of the signed-in author.
//
// Manage mode (an approved novel): loads the novel's record (`loadNovelInfo`) and its
// whole directory (`loadDirs`) and sends the author's edits. Review mode
// (`setForReview(1, state)`, a novel not approved yet): `loadDirs` loads the review
// application (the rejection reason), the volume list and then each volume's chapters.
//
// Every result goes out on "ManagerNovelViewModel loadSignal" as {"type", "code" 1 or
// -1, "msg" never null}; each page acts on its own types only:
//   0 novel record   1 directory (review mode: once for the volumes, once per volume's
//   chapters)   2 comment reply   3 volume title   4 volume created   5 introduction
// Edits of the novel itself wait for its record: an introduction sent before the record
// has loaded is refused at once (type 5, code -1), never sent with novel id 0.
// Main thread only.

#include "data/api/HttpClientProtocol.h"
#include "foundation/screens/BasePagerViewModel.h"
#include "platform/Lifetime.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Property.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class AuthorChapter;
class AuthorNovel;
class AuthorVolume;
class BasePagerContainerViewController;
class CreateVolumePostClient;
class ModifyNovelPutClient;
class ModifyVolumePutClient;
class NovelDirsGetClient;
class NovelGetClient;
class ReplyShortCmtPostClient;

class ManagerNovelViewModel : public BasePagerViewModel, public HttpClientDelegate {
    Q_OBJECT
public:
    enum LoadType : qint64 {
        NovelInfoLoaded = 0,
        DirsLoaded = 1,
        CommentReplied = 2,
        VolumeRenamed = 3,
        VolumeCreated = 4,
        IntroUpdated = 5,
    };
    using ChapterList = QList<std::shared_ptr<AuthorChapter>>;

    ManagerNovelViewModel(qint64 novelId, const QString &novelName, QObject *parent = nullptr);
    ~ManagerNovelViewModel() override;

    // The pager of an approved novel over a new model in manage mode: "资料管理",
    // "章节管理", "评论管理", opening on the first.
    static BasePagerContainerViewController *viewRecordViewControllerWithNovelId(qint64 novelId, const QString &novelName);
    // 0 the information tab, 1 volumes and chapters, any other the comments.
    BaseSinglePagerViewController *vcForIndex(qint64 index) override;

    // Each value is written only when it differs, so observers hear real changes only.
    void setForReview(qint64 review, qint64 status);

    qint64 novelId() const { return m_novelId; }
    QString novelName() const { return m_novelName; }
    const platform::reactive::Property<qint64> &review() const { return m_review; }
    const platform::reactive::Property<qint64> &reviewStatus() const { return m_reviewStatus; }
    // Null until the application's answer names one.
    const platform::reactive::Property<QString> &rejectReason() const { return m_rejectReason; }
    platform::reactive::Signal<QVariantMap> loadSignal() const { return m_loadSignal.signal(); }

    // Null until loaded; never loaded in review mode.
    std::shared_ptr<AuthorNovel> authorNovel() const { return m_authorNovel; }
    const QList<std::shared_ptr<AuthorVolume>> &volumeList() const { return m_volumeList; }
    const QHash<qint64, ChapterList> &volumeChapterDict() const { return m_volumeChapterDict; }

    // The author's comment pages under the service's web base: the interface language's
    // (LocaleService), unless another was set (the tests' loopback service).
    QString html5Base() const;
    void setHtml5Base(const QString &base) { m_html5Base = base; }
    QString allCommentUrl() const;
    QString topCommentUrl() const;

    void loadNovelInfo();
    void loadDirs();
    void loadNovelApply();
    void loadVolume();
    void loadVolumeChapter(qint64 volumeId);
    void addVolume(const QString &title);
    void modifyVolumes(qint64 volumeId, const QString &title);
    void updateNovelIntro(const QString &intro);
    void replayCmt(qint64 cmtId, const QString &content);

    void sendSignal(qint64 type, qint64 code, const QString &msg);
    void buildDir(const QVariantMap &dictionary);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    template <class Client>
    Client &client(std::unique_ptr<Client> &slot);

    qint64 m_novelId = 0;
    QString m_novelName;
    QString m_html5Base;
    platform::reactive::Property<qint64> m_review{0, QStringLiteral("ManagerNovelViewModel review")};
    platform::reactive::Property<qint64> m_reviewStatus{0, QStringLiteral("ManagerNovelViewModel reviewStatus")};
    platform::reactive::Property<QString> m_rejectReason{QString(), QStringLiteral("ManagerNovelViewModel rejectReason")};
    platform::reactive::Subject<QVariantMap> m_loadSignal{QStringLiteral("ManagerNovelViewModel loadSignal")};

    std::shared_ptr<AuthorNovel> m_authorNovel;
    QList<std::shared_ptr<AuthorVolume>> m_volumeList;
    QHash<qint64, ChapterList> m_volumeChapterDict;

    std::unique_ptr<NovelGetClient> m_novelGetClient;
    std::unique_ptr<NovelDirsGetClient> m_novelDirsGetClient;
    std::unique_ptr<ReplyShortCmtPostClient> m_replyShortCmtPostClient;
    std::unique_ptr<ModifyVolumePutClient> m_modifyVolumePutClient;
    std::unique_ptr<CreateVolumePostClient> m_createVolumePostClient;
    std::unique_ptr<ModifyNovelPutClient> m_modifyNovelPutClient;
    // The review-mode loads in flight; ended with the model.
    QList<platform::reactive::Disposable> m_reviewLoads;
    platform::Lifetime m_lifetime;
};
