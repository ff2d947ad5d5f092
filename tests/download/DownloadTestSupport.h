#pragma once
// Shared pieces of the download tests: a body of known bytes, the network status as the
// shell reports it, and the progress dictionaries a queue sends.

#include "TestHttpServer.h"
#include "TestSupport.h"

#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/reactive/Signal.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QVariantMap>

namespace downloadtest {

inline QByteArray bodyOf(qsizetype size, char seed = 'a')
{
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        body[i] = static_cast<char>(seed + (i * 7 + i / 251) % 26);
    return body;
}

// Sets the status and posts the notice, as the shell does on a change.
inline void setNetwork(int status)
{
    platform::Reachability::shared().setStatus(status);
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("kQKNetworkStatusChanged"));
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every dictionary a queue sends while it lives.
struct Recorder {
    QList<QVariantMap> events;
    platform::reactive::Disposable subscription;

    explicit Recorder(const platform::reactive::Signal<QVariantMap> &signal)
    {
        subscription = signal.subscribe([this](const QVariantMap &info) { events.append(info); });
    }
    ~Recorder() { subscription.dispose(); }

    QList<QVariantMap> withCode(int code) const
    {
        QList<QVariantMap> found;
        for (const QVariantMap &info : events)
            if (info.value(QStringLiteral("code")).toInt() == code)
                found.append(info);
        return found;
    }
};

} // namespace downloadtest
