#pragma once
// One chapter of the tablet's directory, over the service's chapter dictionary. A chapter
// without a positive `chapId` is not saved yet.

#include "author/records/NovelRecordFields.h"

class NovelChapter : public NovelRecordFields {
public:
    using NovelRecordFields::NovelRecordFields;

    qint32 chapId() const { return integerFor(kChapId); }
    void setChapId(qint32 value) { setInteger(kChapId, value); }
    qint32 novelId() const { return integerFor(kNovelId); }
    void setNovelId(qint32 value) { setInteger(kNovelId, value); }
    qint32 volumeId() const { return integerFor(kVolumeId); }
    void setVolumeId(qint32 value) { setInteger(kVolumeId, value); }
    QString title() const { return textFor(kTitle); }
    void setTitle(const QString &value) { setText(kTitle, value); }
    QString content() const { return textFor(kContent); }
    void setContent(const QString &value) { setText(kContent, value); }
    qint32 charCount() const { return integerFor(kCharCount); }
    qint32 sno() const { return integerFor(kSno); }
    bool isVip() const;
    void setIsVip(bool value) { setMembershipByKey(kIsVip, value); }

    static inline const QString kChapId = QStringLiteral("chapId");
    static inline const QString kNovelId = QStringLiteral("novelId");
    static inline const QString kVolumeId = QStringLiteral("volumeId");
    static inline const QString kTitle = QStringLiteral("title");
    static inline const QString kContent = QStringLiteral("content");
    static inline const QString kCharCount = QStringLiteral("charCount");
    static inline const QString kSno = QStringLiteral("sno");
    static inline const QString kIsVip = QStringLiteral("isVip");
};
