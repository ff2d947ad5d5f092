#pragma once
// The comic reader's settings as observable properties: loaded from the stored rows
// when created, written back by the change operations. The answer to the mobile-data
// question is kept in memory only, so it is asked again after every start. Observers
// hear a change synchronously, on the thread that made it; a change to the value
// already held is no change and is neither stored nor announced.

#include "platform/reactive/Property.h"

class ComicsReaderStyleService;

class ComicsConfigurationer {
public:
    // readerComicWithNotWifi.
    enum MobileDataAnswer : qint64 { NotAsked = 0, GoOn = 1, Declined = 2 };

    static ComicsConfigurationer &sharedInstance();
    explicit ComicsConfigurationer(ComicsReaderStyleService &styles);
    ComicsConfigurationer(const ComicsConfigurationer &) = delete;
    ComicsConfigurationer &operator=(const ComicsConfigurationer &) = delete;

    const platform::reactive::Property<qint64> &pagerFlipType() const { return m_pagerFlipType; }
    const platform::reactive::Property<qint64> &pageByVolumeKeyModel() const { return m_pageByVolumeKey; }
    const platform::reactive::Property<qint64> &orientation() const { return m_orientation; }
    const platform::reactive::Property<qint64> &readerComicWithNotWifi() const { return m_notWifi; }

    void changePagerFlipTypt(qint64 type);
    // Only 0 (portrait) and 1 (landscape).
    void changeOrientationMode(qint64 mode);
    void changeReaderComicWithNotWifi(qint64 answer);

private:
    ComicsReaderStyleService &m_styles;
    platform::reactive::Property<qint64> m_pagerFlipType;
    platform::reactive::Property<qint64> m_pageByVolumeKey;
    platform::reactive::Property<qint64> m_orientation;
    platform::reactive::Property<qint64> m_notWifi;
};
