#pragma once
// The feed composer's text and what sits below its tool bar. The emoticon panel and the
// mention picker share it with the composer. Main thread only.
//
// keyboadType: 0 nothing below the tool bar, 1 the emoticon panel, 2 the system keyboard.

#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariant>

class PublicDynamicViewModel {
public:
    enum KeyboadType : qint64 { None = 0, Facial = 1, System = 2 };

    PublicDynamicViewModel() = default;
    PublicDynamicViewModel(const PublicDynamicViewModel &) = delete;
    PublicDynamicViewModel &operator=(const PublicDynamicViewModel &) = delete;

    QString contentString() const { return m_contentString; }
    // Fires with no value whenever the text changes through the model.
    platform::reactive::Signal<QVariant> contentChangeSingal() const { return m_contentChange.signal(); }
    qint64 keyboadType() const { return m_keyboadType.value(); }
    // Sends the current state at once, then every change.
    platform::reactive::Signal<qint64> keyboadTypeSignal() const { return m_keyboadType.signal(); }

    // A different text replaces the content (blanks only, or none, become empty) and
    // fires; an equal one changes nothing.
    void reSetContentString(const QString &string);
    void appendContentString(const QString &string);
    // Observers hear changes only.
    void changeKeyboadType(qint64 type);

private:
    QString m_contentString = QStringLiteral("");
    platform::reactive::Subject<QVariant> m_contentChange{QStringLiteral("PublicDynamicViewModel contentChangeSingal")};
    platform::reactive::Property<qint64> m_keyboadType{None};
};
