#pragma once
// The user page's tab strip: five tabs (动态, 音频, 小说, 书评, 收藏) with an icon, a title
// and, but for the first, a count; the current tab is marked. A tap on a tab makes it
// the model's current tab. It stands 84 high: 20 for the status bar band, 64 of tabs,
// over a hairline.

#include "foundation/values/Palette.h"
#include "platform/AttributedString.h"
#include "platform/CollectionView.h"
#include "social/user/UserViewModel.h"

#include <QPointer>

namespace platform {
class Label;
}

class UserActionCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("UserActionCollectionViewCell");
    static inline const QColor kTitleColor = Palette::textLight;
    static inline const QColor kFocusColor = Palette::userRose;
    static inline const QColor kCountColor = Palette::actionOrange;

    explicit UserActionCollectionViewCell(const QString &reuseIdentifier = kIdentifier, QWidget *parent = nullptr);

    qint64 actionType() const { return m_actionType; }
    qint64 count() const { return m_count; }
    QString name() const { return m_name; }
    platform::Label *iconLabel() const { return m_iconLabel; }
    platform::Label *nameLabel() const { return m_nameLabel; }
    platform::View *currentFlagView() const { return m_currentFlagView; }
    platform::View *splitLineView() const { return m_splitLineView; }

    void feed();
    void album(qint64 count);
    void novel(qint64 count);
    void comment(qint64 count);
    void fav(qint64 count);
    void fillData(qint64 type, qint64 count, const QString &name, char16_t icon);
    // Marks the cell when `index` is its own tab.
    void focus(qint64 index);

    // The title, then " count" in the count's style when the count is 0 or more.
    platform::AttributedString attributedStringWithTitle(const QString &title, qint64 count, bool focus) const;
    static platform::TextAttributes attributeFontSize(qreal size, const QColor &textColor);

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void unfocus();

    qint64 m_actionType = 0;
    qint64 m_count = -1;
    QString m_name;
    platform::TextAttributes m_titleDict;
    platform::TextAttributes m_focusTitleDict;
    platform::TextAttributes m_countDict;
    platform::Label *m_iconLabel;
    platform::Label *m_nameLabel;
    platform::View *m_currentFlagView;
    platform::View *m_splitLineView;
    qreal m_splitLineWidth = 1;
};

class UserActionHeaderView : public platform::View,
                             public platform::CollectionViewDataSource,
                             public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 84;
    static constexpr qreal kStatusBand = 20;

    static UserActionHeaderView *instanceWithModel(UserViewModel *viewModel);
    explicit UserActionHeaderView(QWidget *parent = nullptr);

    platform::CollectionView *actionCollectionView() const { return m_actionCollectionView; }
    UserViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(UserViewModel *viewModel) { m_viewModel = viewModel; }
    qreal lineHeight() const { return m_lineHeight; }

    void reloadData();
    void updateConstraints();

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    platform::CollectionView *m_actionCollectionView;
    platform::View *m_lineView;
    QPointer<UserViewModel> m_viewModel;
    qreal m_lineHeight = 1;
};
