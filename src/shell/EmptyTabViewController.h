#pragma once
// The root of a tab whose area is not in the application yet: the tab's title over an
// empty page, with the tab bar, so that every tab can be reached and left.

#include "shell/TabViewController.h"

class EmptyTabViewController : public TabViewController {
    Q_OBJECT
public:
    // Tab 0..3; the title is the tab's name in the interface language.
    explicit EmptyTabViewController(int tabIndex, QObject *parent = nullptr);

    static QString tabTitle(int tabIndex);
    int tabIndex() const { return m_tabIndex; }

protected:
    void viewDidLoad() override;

private:
    int m_tabIndex;
};
