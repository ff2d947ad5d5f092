#pragma once
// One colour theme of the novel reader: page background and text colour, kept as
// hexadecimal colour text ("#AARRGGBB", "AARRGGBB", or "#RRGGBB" for an opaque colour).

#include <QColor>
#include <QString>

class ReaderColor {
public:
    static constexpr qint64 NightModeId = 99999;

    ReaderColor() = default;
    ReaderColor(qint64 id, const QString &backgroundColorHexString, const QString &fontColorHexString);

    qint64 _id() const { return m_id; }
    QString backgroundColorHexString() const { return m_backgroundColorHexString; }
    QString fontColorHexString() const { return m_fontColorHexString; }

    // The colours of the texts; an invalid QColor when the text is missing.
    QColor backgroundColor() const;
    QColor fontColor() const;

    // A leading "#" is skipped and the leading hexadecimal digits read as one 32-bit
    // AARRGGBB number; exactly six digits are RRGGBB and opaque. A null text gives
    // an invalid colour.
    static QColor colorFromHexString(const QString &text);

private:
    qint64 m_id = 0;
    QString m_backgroundColorHexString;
    QString m_fontColorHexString;
};
