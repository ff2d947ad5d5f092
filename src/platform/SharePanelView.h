#pragma once
// The share kit's icon panel as it is drawn: a dimmed cover over the key window with a
// rounded card at its foot holding one round button per platform, in the order given.
// A tap on a platform's button chooses it; a tap beside the card closes the panel. The
// panel only shows and reports; SocialShare decides what a choice does.

#include "platform/CoverView.h"

#include <QStringList>

#include <functional>

namespace platform {

class Button;

class SharePanelView : public CoverView {
    Q_OBJECT
public:
    SharePanelView(const QStringList &platforms, std::function<void(const QString &)> choose, std::function<void()> close);

    QStringList platforms() const { return m_platforms; }
    // The button of a shown platform; null for any other name.
    Button *buttonForPlatform(const QString &platformName) const;
    // The name the panel writes under a platform's button.
    static QString displayName(const QString &platformName);

protected:
    void layoutSubviews() override;

private:
    QStringList m_platforms;
    QList<Button *> m_buttons;
};

} // namespace platform
