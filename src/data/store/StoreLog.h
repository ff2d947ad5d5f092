#pragma once
// Console lines of the storage classes: the calling method's name, then the level.

#include <QDebug>
#include <QString>

#define STORE_LOG_INFO(message) qInfo().noquote() << QString::fromLatin1(Q_FUNC_INFO) << "[INFO]" << (message)
#define STORE_LOG_ERROR(message) qWarning().noquote() << QString::fromLatin1(Q_FUNC_INFO) << "[ERROR]" << (message)
