#pragma once
// One category of the category grid: the category's picture (the application's
// "fenlei_NN.jpg", NN the id with at least two digits) over its name.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class LibraryTypeCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit LibraryTypeCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    qint64 typeId() const { return m_typeId; }
    QString typeName() const { return m_typeName; }
    platform::ImageView *typeImageView() const { return m_typeImageView; }
    platform::Label *typeLabel() const { return m_typeLabel; }

    // A category dictionary ("typeId", "typeName").
    void fillDate(const QVariantMap &category);
    void prepareForReuse() override;

    // "fenlei_03" for 3, "fenlei_12" for 12.
    static QString pictureNameFor(qint64 typeId);

protected:
    void layoutSubviews() override;

private:
    qint64 m_typeId = 0;
    QString m_typeName;
    platform::ImageView *m_typeImageView;
    platform::Label *m_typeLabel;
};
