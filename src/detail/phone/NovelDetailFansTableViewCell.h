#pragma once
// One fan: rank, avatar, nickname, fan points and level name. Used by the fans
// ranking page and the fans section of the detail page.

#include "platform/TableViewCell.h"

#include <QVariantMap>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class NovelDetailFansTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("NovelDetailFansTableViewCellIndentifier");
    static constexpr qreal kRowHeight = 50;

    explicit NovelDetailFansTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    // `space` above 0 insets the separator on both sides.
    void fillIndex(qint64 rank, const QVariantMap &fan, qreal space);
    void resetViews();
    void prepareForReuse() override;

    QVariantMap data() const { return m_data; }
    platform::Label *seqLabel() const { return m_seqLabel; }
    platform::Label *authorNameLabel() const { return m_authorNameLabel; }
    platform::Label *fansValueLabel() const { return m_fansValueLabel; }
    platform::ImageView *avatarImageView() const { return m_avatarImageView; }

protected:
    void layoutSubviews() override;

private:
    QVariantMap m_data;
    platform::Label *m_seqLabel;
    platform::ImageView *m_avatarImageView;
    platform::Label *m_authorNameLabel;
    platform::Label *m_fansValueLabel;
    platform::Label *m_fansTitleLabel;
    platform::View *m_lineView;
    qreal m_lineInset = 0;
};
