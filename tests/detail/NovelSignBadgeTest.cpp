// The sign badge of both detail pages: "普通" hides it, "VIP" is blue, "签约" orange,
// and the two forms part ways on "vip", an empty status and other statuses.

#include "detail/NovelSignBadge.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(NovelSignBadge, EachStatusHasItsColourOnBothForms)
{
    struct Row {
        QString status;
        std::optional<QColor> phone;
        std::optional<QColor> tablet;
    };
    const QColor orange(255, 102, 0);
    const Row rows[] = {
        {QStringLiteral("普通"), std::nullopt, std::nullopt},
        {QStringLiteral("VIP"), QColor(0, 150, 255), QColor(0, 122, 255)},
        {QStringLiteral("vip"), orange, QColor(0, 122, 255)},
        {QStringLiteral("签约"), orange, QColor(255, 127, 0)},
        {QStringLiteral("驻站"), orange, QColor(150, 150, 150)},
        {QString(""), orange, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.status.toStdString());
        EXPECT_EQ(NovelSignBadge::phoneColour(row.status), row.phone);
        EXPECT_EQ(NovelSignBadge::tabletColour(row.status), row.tablet);
    }
}

} // namespace
