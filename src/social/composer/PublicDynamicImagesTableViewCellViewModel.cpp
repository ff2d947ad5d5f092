#include "social/composer/PublicDynamicImagesTableViewCellViewModel.h"

#include "platform/ImageView.h"

void PublicDynamicImagesTableViewCellViewModel::toSelectImage()
{
    m_selectImage.sendNext(QVariant());
}

void PublicDynamicImagesTableViewCellViewModel::addImageToArray(const QImage &image)
{
    if (image.isNull())
        return;
    if (m_dataArray.isEmpty())
        m_dataArray.append(platform::imageNamed(kAddImageName));
    m_dataArray.insert(0, image);
    m_imageChange.sendNext(QVariant());
}

void PublicDynamicImagesTableViewCellViewModel::delImage(int index)
{
    if (index >= 0 && index < m_dataArray.size()) {
        m_dataArray.removeAt(index);
        if (m_dataArray.size() == 1)
            m_dataArray.clear();
    }
    m_imageChange.sendNext(QVariant());
}
