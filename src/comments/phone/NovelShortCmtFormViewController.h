#pragma once
// The one-line comment bar of the phone novel pages, over the emoticon pad: a new short
// comment, or a reply whose "@name: " prefix the model already holds. The host shows it
// over its whole screen while the model asks for it; a tap outside the bar and the pad
// closes it through the model. The bar rests on the pad, or on the keyboard while that is
// up. A blank text is refused with a tip; anything else is sent as typed.

#include "comments/phone/CommentFormViewController.h"

#include <memory>

class EmoticonPicker;
class ShortCmtFormViewModel;
namespace platform {
class Button;
class ImageView;
class TextField;
class View;
} // namespace platform

class NovelShortCmtFormViewController : public CommentFormOf<NovelShortCmtFormViewController, ShortCmtFormViewModel> {
    Q_OBJECT
public:
    // The pad's height; the bar lies this far above the keyboard's top while it is up.
    static constexpr qreal kPadHeight = 170;
    static constexpr qreal kBarHeight = 44;
    static constexpr qreal kFormRight = 80;

    platform::View *textContainerView() const { return m_textContainerView; }
    platform::TextField *textField() const { return m_textField; }
    platform::ImageView *iconImageView() const { return m_iconImageView; }
    platform::Button *sendButton() const { return m_sendButton; }
    EmoticonPicker *iconContainerView() const { return m_iconContainerView; }
    qreal formRightConstant() const { return m_formRight; }
    // Whether the toggle shows the emoticon (the keyboard is up) or the keyboard glyph.
    bool toggleShowsEmoticon() const { return m_toggleShowsEmoticon; }

    void tapBgView();
    void tapIcon();
    void doPostShortCmt();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void keyboardWillShow(const QRectF &frame) override;
    void keyboardWillHide() override;

private:
    friend CommentFormOf;
    using CommentFormOf::CommentFormOf;
    void updateIconImage();
    void placeBar(bool animated);

    platform::View *m_formContainerView = nullptr;
    platform::View *m_textContainerView = nullptr;
    platform::TextField *m_textField = nullptr;
    platform::ImageView *m_iconImageView = nullptr;
    platform::Button *m_sendButton = nullptr;
    EmoticonPicker *m_iconContainerView = nullptr;
    qreal m_formRight = 0;
    bool m_toggleShowsEmoticon = false;
};
