#pragma once
// The novel's tags under the introduction, one chip per tag, wrapped onto lines. An
// empty or missing list keeps the chips shown before.

#include "platform/TableViewCell.h"

#include <QStringList>
#include <QVariantList>

class NovelDetailTagCollectionViewCell;

class NovelDetailTagsCellTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kChipHeight = 16;
    static constexpr qreal kMinimumHeight = 35;

    explicit NovelDetailTagsCellTableViewCell(QWidget *parent = nullptr);

    void configTagsData(const QVariantList &tags);
    // The chips' height at the cell's width + 20, at least 35.
    qreal getHeight();
    qreal height() const { return m_height; }
    QStringList tagList() const { return m_tagList; }
    QList<NovelDetailTagCollectionViewCell *> chips() const { return m_chips; }
    // A chip's width: the tag's text in HYQiHei 9 + 14.
    static qreal chipWidth(const QString &tag);

protected:
    void layoutSubviews() override;

private:
    // Places the chips at `width`; answers their content height.
    qreal placeChips(qreal width, bool apply);

    QStringList m_tagList;
    QList<NovelDetailTagCollectionViewCell *> m_chips;
    platform::View *m_line;
    qreal m_height = 50;
};
