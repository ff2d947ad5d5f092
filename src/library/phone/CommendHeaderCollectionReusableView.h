#pragma once
// A section title over a hairline, with a "更多" button that the page shows (and gives
// an action) for sections that lead somewhere; hidden again on reuse.

#include "platform/CollectionView.h"

#include <functional>

namespace platform {
class Button;
class Label;
} // namespace platform

class CommendHeaderCollectionReusableView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    explicit CommendHeaderCollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *moreButton() const { return m_moreButton; }
    void setMoreBlock(std::function<void(CommendHeaderCollectionReusableView *)> block) { m_moreBlock = std::move(block); }

    // Calls the more action when one is set.
    void tapMoreButton();
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    platform::Button *m_moreButton;
    platform::View *m_line;
    std::function<void(CommendHeaderCollectionReusableView *)> m_moreBlock;
};
