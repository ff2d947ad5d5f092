#pragma once
// One emoticon of the grid: its picture filling the cell.

#include "platform/CollectionView.h"

namespace platform {
class ImageView;
}

class QKGrilCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("QKGrilCollectionViewCell");

    explicit QKGrilCollectionViewCell(const QString &reuseIdentifier = kReuseIdentifier, QWidget *parent = nullptr);

    qint64 iconNumber() const { return m_iconNumber; }
    platform::ImageView *iconImageView() const { return m_iconImageView; }
    void fillIcon(qint64 number);

protected:
    void layoutSubviews() override;

private:
    qint64 m_iconNumber = 0;
    platform::ImageView *m_iconImageView;
};
