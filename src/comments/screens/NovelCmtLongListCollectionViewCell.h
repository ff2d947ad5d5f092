#pragma once
// A review card of the phone review list: the writer, title, stars, time, the first 100
// characters of the text and the reply and like counts with their glyphs. The like and
// comment controls tell the delegate (1 like, 2 comment). A successful like rises a
// "+1" and shows the count the card was filled with plus one, however often it succeeds.
// Filling a card replaces everything a reused card showed: a review without an avatar
// or a readable time shows the placeholder and no time, never another review's.

#include "comments/phone/ReviewRowCell.h"
#include "platform/AttributedString.h"

#include <QVariantMap>

class NovelCmtLongListCollectionViewCell;
namespace platform {
class Label;
}

class NovelCmtLongListCollectionViewCellDelegate {
public:
    virtual ~NovelCmtLongListCollectionViewCellDelegate() = default;
    virtual void novelCmtLongListCollectionViewCell(NovelCmtLongListCollectionViewCell *cell, qint64 tapType) = 0;
};

class NovelCmtLongListCollectionViewCell : public ReviewRowCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("cmt_cell");
    enum TapType { LikeTap = 1, CommentTap = 2 };
    static constexpr int kExcerptLength = 100;

    explicit NovelCmtLongListCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    static NovelCmtLongListCollectionViewCell *instance() { return new NovelCmtLongListCollectionViewCell; }

    // The first 100 UTF-16 units, with "..." when the text is longer; an emoticon code
    // the cut would split is left out whole.
    static QString excerpt(const QString &text);
    static platform::AttributedString thumberUp(qint64 count);
    static platform::AttributedString comment(qint64 count);

    NovelCmtLongListCollectionViewCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(NovelCmtLongListCollectionViewCellDelegate *delegate) { m_delegate = delegate; }
    qint64 favCount() const { return likeCount(); }
    platform::Label *commentButton() const { return m_commentButton; }
    platform::Label *favourButton() const { return m_favourButton; }

    void fillData(const QVariantMap &review);
    void updateText(const QString &text);
    void tapFav();
    void tapCmt();
    void reset() override;

protected:
    void layoutRow(qreal width, qreal height) override;
    QRectF likeFrame() const override;
    void showLikes(qint64 count) override;

private:
    platform::Label *m_commentButton;
    platform::Label *m_favourButton;
    platform::View *m_topLine;
    platform::View *m_bottomLine;
    NovelCmtLongListCollectionViewCellDelegate *m_delegate = nullptr;
};
