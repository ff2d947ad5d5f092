/*
 * Supplies the cover's crop settings and upload request to the shared crop screen and sorts out
 * the answers. Normal answers and failures that carry a body both end in uploaded, which checks
 * the verdict, posts the changed novel as a notification and then tells the delegate.
 */
#include "author/tablet/MineNovelEditCoverViewController.h"

#include "author/tablet/MineNovelRules.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"

MineNovelEditCoverViewController::MineNovelEditCoverViewController(QObject *parent)
    : TabletCropUploadViewController({.title = QStringLiteral("选择封面图片"),
                                      .cropAspectRatio = 0.8,
                                      .uploadSize = kCoverSize,
                                      .cropBorderColor = QColor(255, 165, 0),
                                      .initialCropSide = 0,
                                      .barFont = AppFont::hyQiHei(15)},
                                     parent)
{
}

MineNovelEditCoverViewController::~MineNovelEditCoverViewController()
{
    m_delegate = nullptr;
}

platform::reactive::Signal<ApiResponse> MineNovelEditCoverViewController::upload(const QByteArray &jpeg)
{
    return BookLibService::sharedInstance().putNovelCoverToServer(m_novelId, jpeg);
}

void MineNovelEditCoverViewController::uploadAnswered(const ApiResponse &response, const QImage &picture)
{
    uploaded(response, picture);
}

void MineNovelEditCoverViewController::uploadFailed(const platform::reactive::Error &error, const QImage &picture)
{
    // A failed request can still carry the service's own answer, which is handled like a normal
    // one. Only if that is refused, or there is no body, does the error's description follow.
    const auto answer = NSErrorApiResponse::apiResponse(error);
    if (answer && answer->hasBody() && uploaded(*answer, picture))
        return;
    if (!answer)
        checkServerResultDataWithTips(AnswerVerdict(), true);
    handleRequestFailureWithError(error.localizedDescription());
}

// Returns whether the answer was dealt with, not whether the cover changed: an accepted answer
// lacking the id or address also gives true, so uploadFailed adds no second message.
bool MineNovelEditCoverViewController::uploaded(const ApiResponse &answer, const QImage &cover)
{
    if (!checkServerResultDataWithTips(answer.verdict(), true))
        return false;
    const std::optional<QVariantMap> edit = MineNovelRules::coverEdit(ApiEnvelope::data(answer));
    if (!edit) {
        // Without the novel and the new address there is nothing to show: the cover stays.
        Log::info(QStringLiteral("cover answer of novel %1 without its id or address").arg(m_novelId));
        UIViewZRProgressHUB::showResponseDataError(view());
        return true;
    }
    // Listeners get the edit before the delegate is called. The delegate may close this screen, so
    // no member is used after that call.
    platform::NotificationCenter::defaultCenter().post(MineNovelRules::kEditNovelDataSuccueNoitfication, nullptr, *edit);
    if (m_delegate)
        m_delegate->mineNovelEditCoverViewControllerDidUpload(this, cover);
    return true;
}

void MineNovelEditCoverViewController::onCancelBtnTap()
{
    if (m_delegate)
        m_delegate->mineNovelEditCoverViewControllerDidCancel(this);
}
