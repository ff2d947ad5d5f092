#pragma once
// The tablet popup that writes a new chapter of a volume or changes one of the
// directory: it loads the chapter's current text from the service, checks the title and
// the text, creates or updates the chapter and hands the saved chapter dictionary back
// to its delegate. The fields hold the texts as stored, whatever the interface language,
// so a save never stores converted text. An existing chapter is saved only once its text
// has come; leaving with unsaved changes asks first, and "保存" there runs the same
// checks as the confirm button.

#include "author/records/NovelChapter.h"
#include "foundation/screens/TabletEditorPopup.h"
#include "platform/reactive/Signal.h"

class ApiResponse;
namespace platform {
class AlertView;
class TextField;
class TextView;
} // namespace platform

class EditChapterContentViewControllerDelegate {
public:
    virtual ~EditChapterContentViewControllerDelegate() = default;
    // Tag 1: saved, with the editor's chapter dictionary; tag 2: closed without saving.
    virtual void editChapterContentViewControllerBtnPress(const QVariantMap &chapter, int buttonTag, int section, int row) = 0;
    virtual void editChapterContentViewControllerDelegateKeyboardShowOrHide(bool show) = 0;
};

class EditChapterContentViewController : public TabletEditorPopup {
    Q_OBJECT
public:
    static constexpr int kUnsavedAlertTag = 10;
    static constexpr QSizeF kPortraitSize{500, 700};
    static constexpr QSizeF kLandscapeSize{700, 390};

    explicit EditChapterContentViewController(QObject *parent = nullptr);
    ~EditChapterContentViewController() override;

    // A dictionary with only "volumeId" and "novelId" opens a new chapter; a directory
    // entry opens that chapter, whose text is then loaded.
    void setIntiParam(const QVariantMap &chapter);
    void setSection(int section) { m_section = section; }
    void setRow(int row) { m_row = row; }
    void setDelegate(EditChapterContentViewControllerDelegate *delegate) { m_delegate = delegate; }

    int section() const { return m_section; }
    int row() const { return m_row; }
    const NovelChapter &chapter() const { return m_chapter; }
    // Whether the chapter's text is here: always for a new chapter.
    bool isTextLoaded() const { return m_textLoaded; }
    platform::TextField *titleTextField() const { return m_titleTextField; }
    platform::TextView *contentTextView() const { return m_contentTextView; }

    void btnPress(platform::Button *sender) override;
    void addToServer(bool showMessage);
    void getChapterInfo();
    void hideKeyWord() override;
    void alertViewWillDismissWithButtonIndex(platform::AlertView *alert, int buttonIndex);

protected:
    void viewDidLoad() override;
    void keyboardShowOrHide(bool show) override;
    void layoutPopup() override;

private:
    // The checks of a save; false (with the tip shown) when it may not go.
    bool maySave();
    void fillFields();
    void saved(const ApiResponse &answer, bool creation, const QString &title, const QString &content);

    NovelChapter m_chapter;
    int m_section = -1;
    int m_row = -1;
    bool m_textLoaded = true;
    bool m_loading = false;
    EditChapterContentViewControllerDelegate *m_delegate = nullptr;
    platform::reactive::Disposable m_loadDisposable;
    platform::reactive::Disposable m_saveDisposable;
    platform::TextField *m_titleTextField = nullptr;
    platform::TextView *m_contentTextView = nullptr;
};
