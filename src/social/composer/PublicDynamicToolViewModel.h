#pragma once
// The composer's tool bar buttons, in order: "facial", "image" (left out for tool type
// 1, the forward mode), "about" ("@") and "title" ("#"), each press sent on its own
// subject. The emoticon button sends its selected state after the press; the others
// send an empty value.

#include "platform/reactive/Signal.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class PublicDynamicToolViewModel {
public:
    static inline const QString kFacial = QStringLiteral("facial");
    static inline const QString kImage = QStringLiteral("image");
    static inline const QString kAbout = QStringLiteral("about");
    static inline const QString kTitle = QStringLiteral("title");

    explicit PublicDynamicToolViewModel(quint64 toolType = 0);
    PublicDynamicToolViewModel(const PublicDynamicToolViewModel &) = delete;
    PublicDynamicToolViewModel &operator=(const PublicDynamicToolViewModel &) = delete;

    void initWithPublicDynamicToolType(quint64 toolType);
    quint64 toolType() const { return m_toolType; }
    // Each entry {"name": kind}.
    const QList<QVariantMap> &dataArray() const { return m_dataArray; }
    QString nameAt(int index) const;

    void cellPress(int index, bool isSelected);

    platform::reactive::Signal<QVariant> facialBtnSignal() const { return m_facialBtn.signal(); }
    platform::reactive::Signal<QVariant> imageBtnSignal() const { return m_imageBtn.signal(); }
    platform::reactive::Signal<QVariant> aboutBtnSignal() const { return m_aboutBtn.signal(); }
    platform::reactive::Signal<QVariant> titleBtnSignal() const { return m_titleBtn.signal(); }

private:
    platform::reactive::Subject<QVariant> m_facialBtn{QStringLiteral("PublicDynamicToolViewModel facialBtnSignal")};
    platform::reactive::Subject<QVariant> m_imageBtn{QStringLiteral("PublicDynamicToolViewModel imageBtnSignal")};
    platform::reactive::Subject<QVariant> m_aboutBtn{QStringLiteral("PublicDynamicToolViewModel aboutBtnSignal")};
    platform::reactive::Subject<QVariant> m_titleBtn{QStringLiteral("PublicDynamicToolViewModel titleBtnSignal")};
    QList<QVariantMap> m_dataArray;
    quint64 m_toolType = 0;
};
