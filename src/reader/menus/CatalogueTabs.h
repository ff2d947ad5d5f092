#pragma once
// The tabs a catalogue container shows in its content area: the directory, the
// bookmarks and (tablet, online books) the download page. Showing a tab lays its view
// over the content area on top of those shown before and makes it appear, so the
// directory and bookmark lists reload every time they are shown again.

#include <QList>
#include <QPointer>

namespace platform {
class View;
class ViewController;
} // namespace platform

class CatalogueTabs {
public:
    // `host` is the container screen; the tabs become its children.
    CatalogueTabs(platform::ViewController *host, platform::View *area) : m_host(host), m_area(area) {}

    void add(platform::ViewController *tab);
    // Does nothing for an index without a tab.
    void show(int index);
    platform::ViewController *tab(int index) const { return m_tabs.value(index); }
    platform::ViewController *shown() const;
    int count() const { return int(m_tabs.size()); }

private:
    platform::ViewController *m_host;
    platform::View *m_area;
    QList<platform::ViewController *> m_tabs;
    QPointer<platform::ViewController> m_shown;
};
