#pragma once
// One amount of the phone bounty dialog's grid. It follows the view model's chosen
// level from its first binding on and marks itself when that level is its own.

#include "platform/CollectionView.h"
#include "platform/reactive/Disposable.h"

#include <memory>

class NovelDetailViewModel;
namespace platform {
class Label;
}

class NovelDetailActionPayCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("pay_resue_cell");

    explicit NovelDetailActionPayCollectionViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);
    ~NovelDetailActionPayCollectionViewCell() override;

    qint64 level() const { return m_level; }
    void setLevel(qint64 level);
    // Only the first call binds.
    void bindViewModel(const std::shared_ptr<NovelDetailViewModel> &viewModel);
    void selectOn(bool on);
    bool isOn() const { return m_on; }

    platform::Label *nameLabel() const { return m_nameLabel; }
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void refreshMark();

    std::weak_ptr<NovelDetailViewModel> m_viewModel;
    bool m_bound = false;
    qint64 m_level = -1;
    qint64 m_chosen = -1;
    bool m_on = false;
    platform::View *m_selectView;
    platform::Label *m_nameLabel;
    platform::reactive::Disposable m_subscription;
};
