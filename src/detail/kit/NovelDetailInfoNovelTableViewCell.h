#pragma once
// One line of an author's works: the work's name, with the id and name of the work it
// stands for.

#include "platform/TableViewCell.h"

namespace platform {
class Label;
}

class NovelDetailInfoNovelTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("author_novel_cell_reuse_id");
    static constexpr qreal kHeight = 20;

    explicit NovelDetailInfoNovelTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    static NovelDetailInfoNovelTableViewCell *instance();

    platform::Label *novelLabel() const { return m_novelLabel; }
    qint64 novelId() const { return m_novelId; }
    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    QString novelName() const { return m_novelName; }
    void setNovelName(const QString &novelName) { m_novelName = novelName; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_novelLabel;
    qint64 m_novelId = 0;
    QString m_novelName;
};
