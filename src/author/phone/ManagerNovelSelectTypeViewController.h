#pragma once
// The type picker of the create form: the form model's categories as a grid of pill
// buttons under the header "分类", one of them marked by a tap; "选定" writes the marked
// category into the model and goes back. Pulling the grid down loads the list from the
// service again; the mark stays on its index while the new list has it, and past the new
// list's end marks nothing.

#include "author/phone/AuthorTilePage.h"
#include "platform/reactive/Disposable.h"

#include <optional>

class CreateMyNovelViewModel;

namespace platform {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform

class ManagerNovelSelectTypeCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit ManagerNovelSelectTypeCollectionViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_titleLabel; }
    bool isMarked() const { return m_marked; }
    void configCellData(const QString &name, bool isSelected);

protected:
    void layoutSubviews() override;

private:
    platform::View *m_bgImageView;
    platform::Label *m_titleLabel;
    bool m_marked = false;
};

class ManagerNovelSelectTypeViewController : public AuthorTilePage {
    Q_OBJECT
public:
    static inline const QString kCellIdentifier = QStringLiteral("ManagerNovelSelectTypeCollectionViewCell");
    static inline const QString kHeaderIdentifier = QStringLiteral("CommendHeaderCollectionReusableViewIdentifier");

    // The model is the create form's own and outlives the picker.
    static ManagerNovelSelectTypeViewController *instanceWithViewModel(CreateMyNovelViewModel *viewModel);
    ~ManagerNovelSelectTypeViewController() override;

    CreateMyNovelViewModel *viewModel() const { return m_viewModel; }
    std::optional<platform::IndexPath> currentSelectIndexPath() const { return m_currentSelectIndexPath; }
    platform::Button *selectButton() const { return m_selectButton; }
    ManagerNovelSelectTypeCollectionViewCell *cellAt(int item) const;

    void selectTypeAction();

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void layoutBarControls(qreal width) override;

private:
    explicit ManagerNovelSelectTypeViewController(CreateMyNovelViewModel *viewModel);

    CreateMyNovelViewModel *m_viewModel;
    std::optional<platform::IndexPath> m_currentSelectIndexPath;
    platform::Button *m_selectButton = nullptr;
    platform::reactive::Disposable m_loadSubscription;
};
