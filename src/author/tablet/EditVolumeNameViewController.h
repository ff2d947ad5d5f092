#pragma once
// The tablet popup that creates a volume ("增加卷名") or renames one ("修改卷名"): one
// name, checked, sent, and handed back to the delegate with the volume's id once the
// service took it. A creation answered without the new volume's id hands back id 0,
// which the delegate must not keep.

#include "foundation/screens/TabletEditorPopup.h"
#include "platform/reactive/Signal.h"

class ApiResponse;
namespace platform {
class Label;
class TextField;
} // namespace platform

class EditVolumeNameViewControllerDelegate {
public:
    virtual ~EditVolumeNameViewControllerDelegate() = default;
    // Tag 1: saved, with the trimmed name; any other: closed, with the name as typed.
    virtual void EditVolumeNameViewControllerDelegateBtnPress(const QString &name, int buttonTag, int section,
                                                              qint32 volumeId) = 0;
    virtual void EditVolumeNameViewControllerDelegateKeyboardShowOrHide(bool show) = 0;
};

class EditVolumeNameViewController : public TabletEditorPopup {
    Q_OBJECT
public:
    static constexpr QSizeF kPopupSize{460, 200};

    explicit EditVolumeNameViewController(QObject *parent = nullptr);
    ~EditVolumeNameViewController() override;

    void setInitParam(const QString &title, const QString &textViewPlaceholderString, const QString &textViewContentString);
    void setSection(int section) { m_section = section; }
    void setVolumeId(qint32 volumeId) { m_volumeId = volumeId; }
    void setNovelId(qint32 novelId) { m_novelId = novelId; }
    void setDelegate(EditVolumeNameViewControllerDelegate *delegate) { m_delegate = delegate; }

    int section() const { return m_section; }
    qint32 volumeId() const { return m_volumeId; }
    qint32 novelId() const { return m_novelId; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::TextField *contentTextView() const { return m_contentTextView; }

    void btnPress(platform::Button *sender) override;
    void saveValumeName(bool flag);
    void hideKeyWord() override;

protected:
    void viewDidLoad() override;
    void keyboardShowOrHide(bool show) override;
    void layoutPopup() override;

private:
    void saved(const ApiResponse &answer, bool creation);

    int m_section = -1;
    qint32 m_volumeId = 0;
    qint32 m_novelId = 0;
    EditVolumeNameViewControllerDelegate *m_delegate = nullptr;
    platform::reactive::Disposable m_saveDisposable;
    platform::Label *m_titleLabel = nullptr;
    platform::TextField *m_contentTextView = nullptr;
};
