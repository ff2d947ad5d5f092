#pragma once
// The information tab of an approved novel: its name, category, cover and introduction.
// The cover is replaced through the source sheet, picker and crop screen; the
// introduction is edited in a panel and, once saved, shown after the record loads again.

#include "foundation/screens/BaseSinglePagerViewController.h"
#include "platform/reactive/Disposable.h"

#include <QVariantMap>

#include <memory>

class CoverPickFlow;
class KeyboardFollower;
class ManagerNovelViewModel;

namespace platform {
class Button;
class ImageView;
class Label;
class TextView;
class View;
} // namespace platform

class ManagerNovelInfoViewController : public BaseSinglePagerViewController {
    Q_OBJECT
public:
    static ManagerNovelInfoViewController *instanceWithViewModel(ManagerNovelViewModel *viewModel);
    ~ManagerNovelInfoViewController() override;

    ManagerNovelViewModel *viewModel() const { return m_viewModel; }
    platform::Label *novelNameLabel() const { return m_novelNameLabel; }
    platform::Label *typeLabel() const { return m_typeLabel; }
    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *introLabel() const { return m_introLabel; }
    platform::View *actionContainerView() const { return m_actionContainerView; }
    platform::TextView *modifyTextView() const { return m_modifyTextView; }
    platform::Button *modifyButton() const { return m_modifyButton; }
    CoverPickFlow *coverFlow() const { return m_coverFlow; }
    // The hairlines over the first row and under each of the four.
    const QList<platform::View *> &separatorLines() const { return m_lines; }
    platform::View *modifyTextViewContainer() const { return m_modifyTextViewContainer; }
    // The panel's line along its top and the one between its two buttons.
    const QList<platform::View *> &actionContainerLines() const { return m_actionContainerLines; }
    qreal buttonHeightConstraint() const { return m_buttonHeightConstraint; }

    void setInfo();
    void tapCover();
    void tapIntro();
    void tapCloseButtonView();
    void tapModifyButtonView();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    explicit ManagerNovelInfoViewController(ManagerNovelViewModel *viewModel);
    void onLoad(const QVariantMap &event);
    platform::Label *tipsLabel(const QString &text);
    QRectF panelFrame();
    void followKeyboard(qreal height);

    ManagerNovelViewModel *m_viewModel;
    CoverPickFlow *m_coverFlow;
    platform::Label *m_novelNameTipsLabel = nullptr;
    platform::Label *m_novelNameLabel = nullptr;
    platform::Label *m_typeTipsLabel = nullptr;
    platform::Label *m_typeLabel = nullptr;
    platform::Label *m_coverTipsLabel = nullptr;
    platform::ImageView *m_coverImageView = nullptr;
    platform::Label *m_uploadTipsLabel = nullptr;
    platform::Label *m_introTipsLabel = nullptr;
    platform::Label *m_introLabel = nullptr;
    platform::Label *m_accessIconLabel = nullptr;
    QList<platform::View *> m_lines;
    platform::View *m_actionContainerView = nullptr;
    platform::View *m_modifyTextViewContainer = nullptr;
    platform::TextView *m_modifyTextView = nullptr;
    QList<platform::View *> m_actionContainerLines;
    std::unique_ptr<KeyboardFollower> m_keyboard;
    qreal m_buttonHeightConstraint = 0;
    platform::Button *m_closeButton = nullptr;
    platform::Button *m_modifyButton = nullptr;
    platform::reactive::Disposable m_loadSubscription;
};
