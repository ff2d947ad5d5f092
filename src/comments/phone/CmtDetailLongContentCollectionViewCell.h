#pragma once
// A review at the head of its comment page: the writer's row, the title, the stars, the
// text (never with a gift badge), its novel (cover, name, tags joined with " / ") and
// the reply and like buttons with their counts. Taps go to the page's model by tag: 1
// the like, 2 the reply, 3 the novel; without a model they do nothing. A successful like
// plays the add-one animation and shows the count the cell was filled with plus one,
// however often it succeeds.

#include "comments/phone/ReviewRowCell.h"

#include <QVariantMap>

#include <memory>

class CmtDetailViewModel;
namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class CmtDetailLongContentCollectionViewCell : public ReviewRowCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("CmtDetailLongContentCollectionViewCell");
    enum Tag { LikeTag = 1, ReplyTag = 2, NovelTag = 3 };

    explicit CmtDetailLongContentCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    static CmtDetailLongContentCollectionViewCell *instance() { return new CmtDetailLongContentCollectionViewCell; }

    platform::ImageView *novelCoverImageView() const { return m_novelCoverImageView; }
    platform::Label *novelNameLabel() const { return m_novelNameLabel; }
    platform::Label *novelTagsLabel() const { return m_novelTagsLabel; }
    platform::Button *replayBtn() const { return m_replayBtn; }
    platform::Button *usefulBtn() const { return m_usefulBtn; }
    platform::Label *commentIconLabel() const { return m_commentIconLabel; }
    platform::Label *favourIconLabel() const { return m_favourIconLabel; }
    qint64 usefulCount() const { return likeCount(); }

    const std::shared_ptr<CmtDetailViewModel> &cmtDetailViewModel() const { return m_model; }
    void setCmtDetailViewModel(std::shared_ptr<CmtDetailViewModel> model) { m_model = std::move(model); }

    // An empty comment changes nothing; an empty novel leaves the novel area as it is.
    void fillNovel(const QVariantMap &novel, const QVariantMap &comment);
    void updateText(const QString &text);
    void myBtnPress(int tag);
    void reset() override;

protected:
    void layoutRow(qreal width, qreal height) override;
    QRectF likeFrame() const override;
    void showLikes(qint64 count) override;

private:
    platform::View *m_novelContainerView;
    platform::ImageView *m_novelCoverImageView;
    platform::Label *m_novelNameLabel;
    platform::Label *m_novelTagsLabel;
    platform::Label *m_commentIconLabel;
    platform::Label *m_favourIconLabel;
    platform::Button *m_replayBtn;
    platform::Button *m_usefulBtn;
    platform::View *m_line;
    std::shared_ptr<CmtDetailViewModel> m_model;
};
