#pragma once
// The overlay forms of comic and album comments and replies: a one-line text bar with
// the emoticon/keyboard toggle and the send button ("发射") over the emoticon pad, on a
// dimmed background whose tap closes the form. A reply opens with its "@name: " prefix
// typed. Sending an empty text shows "不能发表空评论！"; a success ("200" or "201")
// empties the text and closes the form through its model; a failure keeps it open with
// its text (the hosting page shows the message). The page owns the form model; the
// form holds it weakly.

#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>

class EmoticonPicker;
class MediaCommentFormViewModel;
class ComicShortCommentInputFormViewModel;
class MediaShortCommentInputFormViewModel;
namespace platform {
class Button;
class ImageView;
class TextField;
class View;
} // namespace platform

class MediaShortCommentInputFormBase : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 50;
    static constexpr qreal kPadHeight = 170;

    ~MediaShortCommentInputFormBase() override;

    platform::TextField *textField() const;
    platform::Button *sendButton() const;
    platform::Button *iconButton() const;
    EmoticonPicker *iconContainerView() const;

    void tapBgView();
    void tapIcon();
    void tapPost();

protected:
    explicit MediaShortCommentInputFormBase(std::weak_ptr<MediaCommentFormViewModel> model);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void updateIcon();
    void layoutForm();

    std::weak_ptr<MediaCommentFormViewModel> m_model;
    QPointer<platform::View> m_formContainerView;
    QPointer<platform::View> m_textContainerView;
    QPointer<platform::TextField> m_textField;
    QPointer<platform::Button> m_iconButton;
    QPointer<platform::Button> m_sendButton;
    QPointer<EmoticonPicker> m_iconContainerView;
    qreal m_formRightConstraint = 0;
    qreal m_containerBottonSpace = 0;
    QList<platform::reactive::Disposable> m_subscriptions;
};

class ComicShortCommentInputFormViewController : public MediaShortCommentInputFormBase {
    Q_OBJECT
public:
    static ComicShortCommentInputFormViewController *
    instanceWithViewModel(const std::shared_ptr<ComicShortCommentInputFormViewModel> &model);

private:
    using MediaShortCommentInputFormBase::MediaShortCommentInputFormBase;
};

class MediaShortCommentInputFormViewController : public MediaShortCommentInputFormBase {
    Q_OBJECT
public:
    static MediaShortCommentInputFormViewController *
    instanceWithViewModel(const std::shared_ptr<MediaShortCommentInputFormViewModel> &model);

private:
    using MediaShortCommentInputFormBase::MediaShortCommentInputFormBase;
};
