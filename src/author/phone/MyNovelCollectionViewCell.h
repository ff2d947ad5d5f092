#pragma once
// One tile of my novels: the cover with the review badge, the name, the popularity and
// the monthly tickets of one novel dictionary; or, bound to nothing, the tile that
// creates a novel. 100 points wide, so three fit a phone's row.

#include "platform/CollectionView.h"

#include <QColor>
#include <QVariantMap>

#include <optional>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class MyNovelCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 100;
    static constexpr qreal kHeight = 190;

    // The review state a text of the service stands for: "未申请" 0, "被拒绝" -1,
    // "审核中" 1, "已通过" 2; none for any other text.
    static std::optional<qint64> applyStatusOf(const QString &text);
    // The badge of a review state: its text and colour (the "未申请" one for any
    // state but -1, 1 and 2).
    struct Badge {
        QString text;
        QColor colour;
    };
    static Badge badgeFor(qint64 applyStatus);

    explicit MyNovelCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // A null map turns the tile into the create tile.
    void bindData(const QVariantMap &novel);
    void setStatus(qint64 applyStatus);
    void setForAddCell();
    void doReset();

    qint64 novelId() const { return m_novelId; }
    QString novelName() const { return m_novelName; }
    qint64 applyStatus() const { return m_applyStatus; }
    bool isCreateTile() const;

    platform::View *bgView() const { return m_bgView; }
    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *statusLabel() const { return m_statusLabel; }
    platform::Label *viewLabel() const { return m_viewLabel; }
    platform::Label *ticketLabel() const { return m_ticketLabel; }

    void prepareForReuse() override { doReset(); }

protected:
    void layoutSubviews() override;

private:
    void loadCover(const QString &address);

    qint64 m_novelId = 0;
    QString m_novelName;
    qint64 m_applyStatus = 0;
    platform::View *m_bgView;
    platform::View *m_imageContainerView;
    platform::ImageView *m_coverImageView;
    platform::Label *m_statusLabel;
    platform::Label *m_createLabel;
    platform::Label *m_novelLabel;
    platform::Label *m_viewLabel;
    platform::Label *m_ticketLabel;
};
