/*
 * Keeps the reader's settings in properties that start from the stored rows. Flip type and
 * orientation changes set the property first and write the row second, so observers run while the
 * row still holds the old value.
 */
#include "comics/reader/store/ComicsConfigurationer.h"

#include "comics/reader/store/ComicsReaderStyleService.h"

ComicsConfigurationer &ComicsConfigurationer::sharedInstance()
{
    static ComicsConfigurationer configurationer(ComicsReaderStyleService::sharedInstance());
    return configurationer;
}

// A row never written reads as 0, so a first start gives vertical flow and portrait.
ComicsConfigurationer::ComicsConfigurationer(ComicsReaderStyleService &styles)
    : m_styles(styles),
      m_pagerFlipType(styles.integerForReaderStyle(ComicsReaderStyleService::PagerFlipType),
                      QStringLiteral("ComicsConfigurationer pagerFlipType")),
      m_pageByVolumeKey(styles.integerForReaderStyle(ComicsReaderStyleService::PageByVolumeKey),
                        QStringLiteral("ComicsConfigurationer pageByVolumeKeyModel")),
      m_orientation(styles.integerForReaderStyle(ComicsReaderStyleService::Orientation),
                    QStringLiteral("ComicsConfigurationer orientation")),
      m_notWifi(NotAsked, QStringLiteral("ComicsConfigurationer readerComicWithNotWifi"))
{
}

void ComicsConfigurationer::changePagerFlipTypt(qint64 type)
{
    m_pagerFlipType.setValue(type);
    m_styles.saveReaderStyle(ComicsReaderStyleService::PagerFlipType, type);
}

void ComicsConfigurationer::changeOrientationMode(qint64 mode)
{
    if ((mode != 0 && mode != 1) || mode == m_orientation.value())
        return;
    m_orientation.setValue(mode);
    // The cast picks the float overload, which writes 1 as "1"; integerForReaderStyle reads that
    // back as 1.
    m_styles.saveReaderStyle(ComicsReaderStyleService::Orientation, static_cast<float>(mode));
}

void ComicsConfigurationer::changeReaderComicWithNotWifi(qint64 answer)
{
    // Repeating the same answer does not wake the observers again.
    if (answer != m_notWifi.value())
        m_notWifi.setValue(answer);
}
