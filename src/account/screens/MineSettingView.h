#pragma once
// The tablet settings panel "系统设置" of the Mine page: the switches of the phone's
// settings page (traditional Chinese, pictures only over Wi-Fi, update notices) with
// their keys and rules, subscription management (open to anybody), clearing the cache
// with its size, then help and feedback, about and rate-us. Every title goes through
// the interface language; the rows keep their simplified titles as their identities.

#include "foundation/screens/ZRBaseView.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class SettingViewModel;
namespace platform {
class Label;
class Switch;
class View;
} // namespace platform

class MineSettingView : public ZRBaseView {
    Q_OBJECT
public:
    enum RowType { SwitchRow = 1, LinkRow = 2, ValueRow = 3 };
    struct Row {
        QString titleName;
        int type;
    };
    static constexpr int kClearCacheAlertTag = 9110;
    static constexpr int kSwitchTagBase = 10;

    explicit MineSettingView(const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);
    ~MineSettingView() override;

    const QList<QList<Row>> &dataArray() const { return m_dataArray; }
    platform::TableView *tableView() const { return m_tableView; }
    platform::Label *headTitleLabel() const { return m_headTitleLabel; }
    // The switch of the row tagged so (10 + row), while its row is shown.
    platform::Switch *switchWithTag(int tag) const;
    // The detail text of the cache row.
    QString cacheSizeText() const;

    void switchChageValue(platform::Switch *sender);
    void doSavePushSetting(bool enable);
    void selectRow(int section, int row);
    // The answer to the clear-cache question: 1 clears.
    void clearCacheAnswered(int buttonIndex);

protected:
    void layoutSubviews() override;

private:
    class Table;
    void pushNamed(const QString &name);

    std::unique_ptr<SettingViewModel> m_viewModel;
    std::unique_ptr<Table> m_table;
    QList<QList<Row>> m_dataArray;
    platform::View *m_headView;
    platform::Label *m_headTitleLabel;
    QPointer<platform::TableView> m_tableView;
};
