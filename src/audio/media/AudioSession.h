#pragma once
// The audio session: an in-process stand-in for the platform's, which on the phone
// decides whether the application's sound plays in the background and tells other
// applications when it stops. Here it only keeps what was asked of it, so the rules
// that switch it can be seen. Main thread only.

#include <QString>

class AudioSession {
public:
    static AudioSession &sharedInstance();

    void setCategory(const QString &category) { m_category = category; }
    QString category() const { return m_category; }
    void setActive(bool active, bool notifyOthersOnDeactivation = true);
    bool isActive() const { return m_active; }
    // How often the session was switched on and off (tests).
    int activations() const { return m_activations; }
    int deactivations() const { return m_deactivations; }

    static const QString kCategoryPlayback;

private:
    QString m_category;
    bool m_active = false;
    int m_activations = 0;
    int m_deactivations = 0;
};
