#pragma once
// One volume of the tablet's directory, over the service's volume dictionary, whose
// "chapterList" holds the chapter dictionaries in the service's order.

#include "author/records/NovelRecordFields.h"

#include <QVariantList>

class NovelDirs : public NovelRecordFields {
public:
    using NovelRecordFields::NovelRecordFields;

    qint32 volumeId() const { return integerFor(kVolumeId); }
    void setVolumeId(qint32 value) { setInteger(kVolumeId, value); }
    QString title() const { return textFor(kTitle); }
    void setTitle(const QString &value) { setText(kTitle, value); }
    qint32 sno() const { return integerFor(kSno); }
    // Null when the volume has no list.
    QVariant chapterList() const;

    static inline const QString kVolumeId = QStringLiteral("volumeId");
    static inline const QString kTitle = QStringLiteral("title");
    static inline const QString kSno = QStringLiteral("sno");
    static inline const QString kChapterList = QStringLiteral("chapterList");
};
