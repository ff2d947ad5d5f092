#pragma once
// The composer's picked pictures, newest first, followed by the add tile's picture
// whenever at least one is held; empty otherwise. The list has no upper limit: the grid
// shows the first nine entries.

#include "platform/reactive/Signal.h"

#include <QImage>
#include <QList>
#include <QVariant>

class PublicDynamicImagesTableViewCellViewModel {
public:
    static inline const QString kAddImageName = QStringLiteral("book_add.png");

    PublicDynamicImagesTableViewCellViewModel() = default;
    PublicDynamicImagesTableViewCellViewModel(const PublicDynamicImagesTableViewCellViewModel &) = delete;
    PublicDynamicImagesTableViewCellViewModel &operator=(const PublicDynamicImagesTableViewCellViewModel &) = delete;

    // The pictures, then the add tile.
    const QList<QImage> &dataArray() const { return m_dataArray; }
    int imageCount() const { return m_dataArray.isEmpty() ? 0 : int(m_dataArray.size()) - 1; }

    // The add tile was tapped.
    void toSelectImage();
    // A null picture changes nothing.
    void addImageToArray(const QImage &image);
    // Removes the entry when the index is below the count; fires in every case.
    void delImage(int index);

    platform::reactive::Signal<QVariant> selectImageSignal() const { return m_selectImage.signal(); }
    platform::reactive::Signal<QVariant> imageChangeSignal() const { return m_imageChange.signal(); }

private:
    platform::reactive::Subject<QVariant> m_selectImage{
        QStringLiteral("PublicDynamicImagesTableViewCellViewModel selectImageSignal")};
    platform::reactive::Subject<QVariant> m_imageChange{
        QStringLiteral("PublicDynamicImagesTableViewCellViewModel imageChangeSignal")};
    QList<QImage> m_dataArray;
};
