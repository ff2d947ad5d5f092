#pragma once
// One cover tile of a detail page's recommendation strip: a novel, an album or a comic,
// its cover above its name (up to two lines in the rest of the tile). The cover is as
// wide as the tile and 115/92 of that high. `tap()` hands the tile's id (the novel's,
// album's or comic's) to `tapCellBlock`; the strip calls it for a tap on the tile, so
// that a drag starting on a tile still turns the strip's page.

#include "platform/View.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class Album;

namespace platform {
class ImageView;
class Label;
} // namespace platform

class NovelDetailRecommandView : public platform::View {
public:
    static constexpr qreal kCoverRatio = 115.0 / 92.0;
    static constexpr qreal kNameGap = 4;
    // The name's band under the cover, at most what the widest phone's tile leaves: a
    // tablet's taller tile keeps its name under the cover rather than afloat below it.
    static constexpr qreal kNameBandHeight = 41;

    explicit NovelDetailRecommandView(QWidget *parent = nullptr);

    void fillDate(const QVariantMap &novel);
    void fillAlbum(const Album &album);
    void fillComics(const QVariantMap &comic);
    void setTapCellBlock(std::function<void(qint64)> block) { m_tapCellBlock = std::move(block); }
    void tap();

    // The cover's height for a tile `width` wide.
    static qreal coverHeight(qreal width) { return width * kCoverRatio; }

    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    qint64 novelId() const { return m_novelId; }
    QString novelName() const { return m_novelName; }

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_coverImageView;
    platform::Label *m_nameLabel;
    qint64 m_novelId = 0;
    QString m_novelName;
    std::function<void(qint64)> m_tapCellBlock;
};
