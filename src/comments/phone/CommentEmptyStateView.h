#pragma once
// What an empty comment list shows in its place: a title over a smaller description,
// centred. It lets touches through, so pulling the list below still refreshes it.

#include "platform/View.h"

namespace platform {
class Label;
}

class CommentEmptyStateView : public platform::View {
    Q_OBJECT
public:
    // Both texts are shown through the interface language.
    CommentEmptyStateView(const QString &title, const QString &description, QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_title; }
    platform::Label *descriptionLabel() const { return m_description; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_title;
    platform::Label *m_description;
};
