#pragma once
// The base of the panels the tablet's "Mine" hub swaps into its right-hand area. A
// panel is a view, not a screen, so it carries the base screen's HUD and page-number
// operations itself, and remembers the screen that shows it (to present popups and
// push screens from the panel). The server-result check is UIViewZRProgressHUB's.

#include "platform/View.h"
#include "platform/ViewController.h"

class ZRBaseView : public platform::View {
    Q_OBJECT
public:
    using platform::View::View;

    // The screen that shows the panel; null once that screen has gone.
    platform::ViewController *fromVC() const { return m_fromVC; }
    virtual void setFromVC(platform::ViewController *controller) { m_fromVC = controller; }

    // From any thread; the HUD work runs on the main thread.
    void showHUD();
    void hideHUD();
    void showHUDWithText(const QString &text, double delayHide);

    static bool checkHasNextPage(qint64 count, qint64 pageSize);
    static qint64 getCurPageNo(qint64 count, qint64 pageSize);

private:
    QPointer<platform::ViewController> m_fromVC;
};
