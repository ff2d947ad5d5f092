// The paged web page's background.

#include "shell/web/CommonWebPagerViewController.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

TEST(WebPage, ThePagedPageHasTheGreyOrTheGivenBackground)
{
    // An empty address will do, since nothing but the background is read; leaving out the colour
    // gives the grey.
    auto *plain = CommonWebPagerViewController::initWithUrl(QString());
    EXPECT_EQ(plain->webViewBGColor(), QColor(234, 234, 234));
    auto *yellow = CommonWebPagerViewController::initWithUrl(QString(), QColor(254, 206, 0));
    EXPECT_EQ(yellow->webViewBGColor(), QColor(254, 206, 0));
    // The test deletes both pages itself.
    delete plain;
    delete yellow;
}

} // namespace
