#pragma once
// The badge a novel's sign status gets on the detail page. The server sends the status
// as text: "普通" (ordinary, no badge), "VIP", "签约" or another status. The two forms
// colour it differently, so each has its own rule over the same comparison.

#include <QColor>
#include <QString>

#include <optional>

namespace NovelSignBadge {

// The badge colour, or none when the badge is hidden. The phone hides it only for
// "普通"; the caller leaves the badge alone for a missing (null) status.
std::optional<QColor> phoneColour(const QString &signStatus);
// The tablet hides it for an empty status too, and tells "VIP" in any case.
std::optional<QColor> tabletColour(const QString &signStatus);

} // namespace NovelSignBadge
