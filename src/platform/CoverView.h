#pragma once
// A view that dims the whole key window under a rounded card of its own: the alerts,
// action sheets and the share panel stand on it.

#include "platform/View.h"

namespace platform {

class CoverView : public View {
    Q_OBJECT
public:
    CoverView();

    // Lays the cover over the key window and raises it; false when there is no window.
    bool coverKeyWindow();
    // The light, rounded card the cover holds (made once, with the cover).
    View *card() const { return m_card; }

private:
    View *m_card = nullptr;
};

} // namespace platform
