#pragma once
// A short comment at the head of its comment page: the writer's row, the time as the
// service wrote it (its "T" a blank) and the text with its emoticons and gift badge,
// wrapped at the width less 20 points. An empty comment (not loaded yet) changes nothing.

#include "comments/phone/CommentRowCell.h"

#include <QVariantMap>

class CmtDetailShortContentCollectionViewCell : public CommentRowCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("CmtDetailShortContentCollectionViewCell");

    explicit CmtDetailShortContentCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    static CmtDetailShortContentCollectionViewCell *instance() { return new CmtDetailShortContentCollectionViewCell; }

    void fillData(const QVariantMap &comment);
    // Also the comment's id.
    void reset() override;

protected:
    void layoutRow(qreal width, qreal height) override;
};
