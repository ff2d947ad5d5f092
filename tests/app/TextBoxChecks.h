#pragma once

// Checks shared by the window tests that type a long text into a text box: the text goes in
// as one committed input, and the box then shows its end under the platform's thin indicator
// with no desktop scroll bar anywhere on the screen.

#include "platform/ScrollIndicator.h"
#include "platform/TextView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace textboxchecks {

// Types `text` into the box as an input method would commit it.
inline void commitText(platform::TextView *box, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(box->editor(), &typed);
}

// The box has scrolled to the caret at the end, no desktop bar shows on `screen`, and the
// thin indicator stands at the foot of the box's right edge.
inline void expectScrolledUnderTheThinIndicator(platform::TextView *box, const QWidget *screen)
{
    const QScrollBar *lines = box->editor()->verticalScrollBar();
    ASSERT_GT(lines->maximum(), 0) << "longer than the box";
    EXPECT_EQ(lines->value(), lines->maximum()) << "the caret at the end is in view";
    for (const QScrollBar *bar : screen->findChildren<QScrollBar *>())
        EXPECT_FALSE(bar->isVisible()) << "no desktop bar";
    ASSERT_TRUE(box->scrollIndicator()->isShowing());
    const QRectF bar = box->scrollIndicator()->barRect();
    EXPECT_DOUBLE_EQ(bar.right(), box->frame().width() - platform::ScrollIndicator::edgeInset);
    EXPECT_NEAR(bar.bottom(), box->frame().height() - platform::ScrollIndicator::edgeInset, 1);
}

} // namespace textboxchecks
