#pragma once
// The note under a novel's directory on the review page: the submission rules, the
// in-review note, or the reviewer's reason for a rejection. Its height follows the
// text it shows (`fittingHeight`).

#include "platform/CollectionView.h"

namespace platform {
class Label;
}

class ManagerNovelCategoryCollectionFooterReusableView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    static ManagerNovelCategoryCollectionFooterReusableView *instance();
    explicit ManagerNovelCategoryCollectionFooterReusableView(const QString &reuseIdentifier = QString(),
                                                              QWidget *parent = nullptr);

    void setCommonTips();
    void setInReviewTips();
    // A null reason shows the common tips.
    void setForreject(const QString &reason);

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *contentLabel() const { return m_contentLabel; }
    qreal fittingHeight(qreal width) const;

protected:
    void layoutSubviews() override;

private:
    void show(const QString &title, const QString &content, const QColor &colour);

    platform::Label *m_titleLabel;
    platform::Label *m_contentLabel;
    platform::View *m_lineView;
};
