#pragma once
// Decorations many list screens share: a grey spacer footer between table sections
// with hairlines at its edges, a collection section header with hairlines and an
// optional centred tip, a flow layout that packs tags left-aligned with equal gaps, and
// lists whose drags also move the scrolling view they are nested in.

#include "platform/CollectionView.h"
#include "platform/TableView.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class MediaSpaceTableViewFooterView : public platform::TableViewHeaderFooterView {
    Q_OBJECT
public:
    explicit MediaSpaceTableViewFooterView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::ImageView *headLineImageView() const { return m_headLineImageView; }
    platform::ImageView *footerLineImageView() const { return m_footerLineImageView; }

    void myInitView();

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_headLineImageView = nullptr;
    platform::ImageView *m_footerLineImageView = nullptr;
};

class NavCollectionReusableView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    explicit NavCollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::View *line1View() const { return m_line1View; }
    platform::View *line2View() const { return m_line2View; }
    platform::Label *tips() const { return m_tips; }

    void doinit();
    void hideTopLine(bool hide);
    void hideButtonLine(bool hide);
    // None hides the tip; a text shows it in the interface language.
    void fillTips(const std::optional<QString> &text);

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void applyColours();

    platform::View *m_line1View = nullptr;
    platform::View *m_line2View = nullptr;
    platform::Label *m_tips = nullptr;
};

class EqualSpaceFlowLayoutDelegate : public platform::CollectionViewDelegateFlowLayout {};

class EqualSpaceFlowLayout : public platform::CollectionViewFlowLayout {
public:
    EqualSpaceFlowLayout();

    EqualSpaceFlowLayoutDelegate *delegate() const { return m_delegate; }
    void setDelegate(EqualSpaceFlowLayoutDelegate *delegate) { m_delegate = delegate; }
    const QList<platform::CollectionViewLayoutAttributes> &itemAttributes() const { return m_itemAttributes; }

    void prepareLayout() override;
    QList<platform::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF &rect) const override;
    std::optional<platform::CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(const platform::IndexPath &path) const override;
    bool shouldInvalidateLayoutForBoundsChange(const QRectF &newBounds) const override;

    // The packing itself: frames for items of these sizes in a view `width` wide.
    static QList<QRectF> pack(const QList<QSizeF> &sizes, qreal width, const platform::EdgeInsets &inset,
                              qreal interitemSpacing, qreal lineSpacing);

private:
    EqualSpaceFlowLayoutDelegate *m_delegate = nullptr;
    QList<platform::CollectionViewLayoutAttributes> m_itemAttributes;
};

class RecognizeSimultaneousTableView : public platform::TableView {
    Q_OBJECT
public:
    using TableView::TableView;
    bool shouldRecognizeSimultaneously() const override { return true; }
};

class RecognizeSimultaneousCollectionView : public platform::CollectionView {
    Q_OBJECT
public:
    using CollectionView::CollectionView;
    bool shouldRecognizeSimultaneously() const override { return true; }
};
