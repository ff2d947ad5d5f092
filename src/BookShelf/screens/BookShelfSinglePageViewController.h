#pragma once
// The base of every page of the shelf tab: a plain screen that knows which page it is
// (0 favourites, 1 downloads).

#include "platform/ViewController.h"

class BookShelfSinglePageViewController : public platform::ViewController {
    Q_OBJECT
public:
    using platform::ViewController::ViewController;

    uint channelIndex() const { return m_channelIndex; }
    void setChannelIndex(uint channelIndex) { m_channelIndex = channelIndex; }

private:
    uint m_channelIndex = 0;
};
