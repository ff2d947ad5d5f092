#pragma once
// The composer's tool bar: one row of round buttons (emoticons, picture, "@", "#"),
// whose presses go to the tool model. Only the emoticon button keeps a selected state:
// selected, it shows the keyboard glyph (a press brings the keyboard back); not
// selected, an emoticon (a press opens the panel).

#include "platform/CollectionView.h"
#include "platform/View.h"

#include <QPointer>

class PublicDynamicToolViewModel;
namespace platform {
class Button;
}

class PublicDynamicToolCollectionViewCellDelegate {
public:
    virtual ~PublicDynamicToolCollectionViewCellDelegate() = default;
    virtual void publicDynamicToolCollectionViewCellBtnPress(int index, bool isSelected) = 0;
};

class PublicDynamicToolCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicDynamicToolCollectionViewCellInd");

    explicit PublicDynamicToolCollectionViewCell(const QString &reuseIdentifier = kReuseIdentifier, QWidget *parent = nullptr);

    platform::Button *iconBtn() const { return m_iconBtn; }
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    void setDelegate(PublicDynamicToolCollectionViewCellDelegate *delegate) { m_delegate = delegate; }

    void setIconWithText(const QFont &font, const QString &normalText, const QColor &normalTextColor,
                         const QString &highlightText, const QColor &highlightTextColor, const QColor &bgColor);
    void setIconWithImage(const QImage &image, const QImage &highlightImage);
    void setNeedSelectWithText(bool needSelect, const QImage &selectedImage);
    void setNeedSelectWithText(bool needSelect, const QString &selectedText, const QColor &selectedTextColor);

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void myBtnPress();

    bool m_isNeedSelectStatus = false;
    platform::Button *m_iconBtn;
    PublicDynamicToolCollectionViewCellDelegate *m_delegate = nullptr;
    int m_row = 0;
};

class PublicDynamicToolView : public platform::View,
                              private platform::CollectionViewDataSource,
                              private platform::CollectionViewDelegate,
                              private PublicDynamicToolCollectionViewCellDelegate {
    Q_OBJECT
public:
    // The model is not owned.
    explicit PublicDynamicToolView(PublicDynamicToolViewModel *viewModel, QWidget *parent = nullptr);

    // The bar's ground, under its buttons; a hairline tops it.
    static QColor barColor();

    platform::CollectionView *collectionView() const { return m_collectionView; }
    // The button of the visible cell at that index; none when it is not shown.
    platform::Button *buttonAt(int index) const;
    // No visible cell at the index, no effect.
    void setCellBtnSelect(int index, bool selected);

protected:
    void layoutSubviews() override;

private:
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    void publicDynamicToolCollectionViewCellBtnPress(int index, bool isSelected) override;

    platform::CollectionView *m_collectionView;
    platform::View *m_topLine;
    PublicDynamicToolViewModel *m_viewModel;
};
