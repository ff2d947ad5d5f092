#pragma once
// The phone chapter editor: the title, the text and (for a novel signed as "VIP") the
// VIP choice of one chapter. A chapter id of 1 or more edits that chapter, whose text
// is loaded first; 0 or less writes a new chapter into the volume. Submitting checks
// the input, sends the chapter and, once the service confirms it, says so and closes.
//
// An existing chapter is never saved before its text has loaded: what was typed over
// an empty form must not replace a chapter the service still holds. A save counts only
// when the answer's status says so (200..204). Only ids and lengths reach the log.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <memory>

class AuthorChapter;
class AuthorNovel;
class ChapsGetClient;
class CreateChapsPostClient;
class EditArticleForm;
class ModifyChapsPutClient;

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class EditArticleViewController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    static constexpr int kSubmitTag = 1;

    explicit EditArticleViewController(QObject *parent = nullptr);
    ~EditArticleViewController() override;

    qint64 chapterId() const { return m_chapterId; }
    void setChapterId(qint64 chapterId) { m_chapterId = chapterId; }
    qint64 volumeId() const { return m_volumeId; }
    void setVolumeId(qint64 volumeId) { m_volumeId = volumeId; }
    std::shared_ptr<AuthorNovel> authorNovel() const { return m_authorNovel; }
    void setAuthorNovel(const std::shared_ptr<AuthorNovel> &novel) { m_authorNovel = novel; }
    std::shared_ptr<AuthorChapter> authorChapter() const { return m_authorChapter; }

    EditArticleForm *editArticleForm() const { return m_editArticleForm; }
    platform::Button *sureModifyBtn() const { return m_sureModifyBtn; }
    platform::Button *backButton() const { return m_backButton; }

    void tap(platform::Button *sender);
    void onReturnBtnTap();
    void loadData();

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    // The first failed check of a submission's title and text, or a null text.
    static QString checkInput(const QString &title, const QString &content);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void keyboardChanged(qreal height);
    void saved(const QString &tipText);
    void tip(const QString &text);

    qint64 m_chapterId = 0;
    qint64 m_volumeId = 0;
    std::shared_ptr<AuthorNovel> m_authorNovel;
    std::shared_ptr<AuthorChapter> m_authorChapter;
    std::unique_ptr<ChapsGetClient> m_chapsGetClient;
    std::unique_ptr<CreateChapsPostClient> m_createChapsPostClient;
    std::unique_ptr<ModifyChapsPutClient> m_modifyChapsPutClient;
    bool m_loadingChapter = false;
    qreal m_keyboardHeight = 0;
    EditArticleForm *m_editArticleForm = nullptr;
    platform::View *m_bar = nullptr;
    platform::Button *m_backButton = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_sureModifyBtn = nullptr;
};
