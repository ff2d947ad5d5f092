#pragma once
// The chapter editor's form: the title, the text and the VIP choice (the button's
// selected state; its caption orange when chosen, light grey when not).

#include "platform/View.h"

namespace platform {
class Button;
class Label;
class TextField;
class TextView;
} // namespace platform

class EditArticleForm : public platform::View {
    Q_OBJECT
public:
    static constexpr int kTitleFieldTag = 43;

    static EditArticleForm *instance();
    explicit EditArticleForm(QWidget *parent = nullptr);

    platform::TextField *title() const { return m_title; }
    platform::TextView *content() const { return m_content; }
    platform::Label *titleLable() const { return m_titleLable; }
    platform::Button *vipButton() const { return m_vipButton; }
    platform::Label *vipLabel() const { return m_vipLabel; }

    bool isVipChosen() const;
    void setForVipChapter(bool vip);
    void tapVipButton();
    void setHiddenVip();
    bool isVipHidden() const { return m_vipHidden; }
    void updateFrame(const QRectF &frame);
    // A loaded chapter's text, in the form's reading style.
    void showContent(const QString &text);

protected:
    void layoutSubviews() override;

private:
    platform::TextField *m_title;
    platform::TextView *m_content;
    platform::Label *m_titleLable;
    platform::Label *m_contentLable;
    platform::Button *m_vipButton;
    platform::Label *m_vipLabel;
    platform::View *m_lines[3];
    bool m_vipHidden = false;
};
