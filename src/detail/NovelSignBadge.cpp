#include "detail/NovelSignBadge.h"

#include "foundation/values/Palette.h"

namespace NovelSignBadge {

namespace {
// Compared as text, never as Latin-1 bytes: the statuses are Chinese.
const QString kOrdinary = QStringLiteral("普通");
const QString kSigned = QStringLiteral("签约");
const QString kVip = QStringLiteral("VIP");
} // namespace

std::optional<QColor> phoneColour(const QString &signStatus)
{
    if (signStatus == kOrdinary)
        return std::nullopt;
    return signStatus == kVip ? QColor(0, 150, 255) : Palette::orange;
}

std::optional<QColor> tabletColour(const QString &signStatus)
{
    if (signStatus.isEmpty() || signStatus == kOrdinary)
        return std::nullopt;
    if (signStatus.toUpper() == kVip)
        return QColor(0, 122, 255);
    if (signStatus == kSigned)
        return Palette::markOrange;
    return QColor(150, 150, 150);
}

} // namespace NovelSignBadge
