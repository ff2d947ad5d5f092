#pragma once
// The comic reader's stored settings, rows "ComicsReadStyle<n>" of the settings store,
// kept apart from the novel reader's. Floats are stored as the shortest text of the
// 32-bit float ("1", "0.5"), integers as decimal text; a missing row reads as 0.

#include <QString>

class SettingService;

class ComicsReaderStyleService {
public:
    enum Style : qint64 {
        Brightness = 102,
        PagerFlipType = 103,   // 0 vertical flow, 1 left-right paging
        PageByVolumeKey = 104, // 1 on
        Orientation = 106,     // 0 portrait, 1 landscape; stored as a float text
    };

    static ComicsReaderStyleService &sharedInstance();
    explicit ComicsReaderStyleService(SettingService &settings);
    ComicsReaderStyleService(const ComicsReaderStyleService &) = delete;
    ComicsReaderStyleService &operator=(const ComicsReaderStyleService &) = delete;

    static QString readStyleKey(qint64 style);
    void saveReaderStyle(qint64 style, float value);
    void saveReaderStyle(qint64 style, qint64 value);
    float floatForReaderStyle(qint64 style) const;
    // The number at the start of the stored text, so "1" and "1.0" both read 1.
    qint64 integerForReaderStyle(qint64 style) const;

private:
    SettingService &m_settings;
};
