/*
 * Holds the process-wide upload progress record and guards it with one mutex, so a reader never
 * gets the name of one event with the percent of another; setStatus leaves both as they were.
 */
#include "BookShelf/Transfer/UploadFilInfo.h"

UploadFilInfo &UploadFilInfo::sharedInstance()
{
    static UploadFilInfo info;
    return info;
}

UploadFilInfo::Snapshot UploadFilInfo::snapshot() const
{
    QMutexLocker lock(&m_lock);
    return m_state;
}

void UploadFilInfo::setStatus(qint64 status)
{
    QMutexLocker lock(&m_lock);
    m_state.status = status;
}

void UploadFilInfo::setWritten(const QString &filename, qint64 percent)
{
    QMutexLocker lock(&m_lock);
    m_state = {Written, filename, percent};
}

void UploadFilInfo::setEnded(const QString &filename, qint64 percent)
{
    QMutexLocker lock(&m_lock);
    m_state = {Ended, filename, percent};
}
