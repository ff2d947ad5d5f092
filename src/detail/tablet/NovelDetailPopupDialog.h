#pragma once
// What the tablet detail page's action dialogs share: the tablet's popup card of a fixed
// size, a title, and buttons told apart by their tags (1 confirm, 2 cancel, 3 recharge).
// Each dialog is made for one novel and owns its action view model.

#include "foundation/screens/TabletPopupCard.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QSizeF>

#include <memory>

class NovelDetailActionViewModel;

class NovelDetailPopupDialog : public TabletPopupCard {
    Q_OBJECT
public:
    enum ButtonTag { SureTag = 1, CancelTag = 2, RechargeTag = 3 };

    ~NovelDetailPopupDialog() override;

    qint64 novelId() const { return m_novelId; }
    // Set before the view loads.
    void setNovelId(qint64 novelId) { m_novelId = novelId; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    NovelDetailActionViewModel *novelDetailActionViewModel() const { return m_actionViewModel.get(); }

protected:
    NovelDetailPopupDialog(QSizeF size, QObject *parent);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // The dialog's own views, for its size.
    virtual void layoutDialog(QSizeF size) = 0;

    // A button of that tag whose title (localised) reads the same in every state.
    platform::Button *makeButton(const QString &title, int tag, const QColor &colour);
    static void setButtonEnabled(platform::Button *button, bool enabled);
    // A failure text from the action view model, shown for 1.5 s as it came (the service's
    // message or the request's); an empty one shows nothing.
    void showFailure(const QString &text);
    void keep(platform::reactive::Disposable subscription) { m_subscriptions << std::move(subscription); }

private:
    qint64 m_novelId = 0;
    platform::Label *m_titleLabel = nullptr;
    std::unique_ptr<NovelDetailActionViewModel> m_actionViewModel;
    QList<platform::reactive::Disposable> m_subscriptions;
};
