#include "platform/VolumeButtonHandler.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

VolumeButtonHandler::VolumeButtonHandler(Action upAction, Action downAction, QObject *parent)
    : QObject(parent), m_up(std::move(upAction)), m_down(std::move(downAction))
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

VolumeButtonHandler::~VolumeButtonHandler()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool VolumeButtonHandler::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_PageUp && key->key() != Qt::Key_PageDown)
        return false;
    // Taken here, the press goes no further, so it acts once.
    if (event->type() == QEvent::KeyPress) {
        const Action &action = key->key() == Qt::Key_PageUp ? m_up : m_down;
        if (action)
            action();
    }
    return true;
}

} // namespace platform
