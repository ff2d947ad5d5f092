#pragma once
// The first tab of the tablet novel page, "编辑资料": the cover (a tap asks for a new
// one), the finished and download switches and the introduction, rewritten in a popup.
// The tab sends nothing itself: a switch change or a confirmed introduction raises the
// page's save block with both switch positions and the introduction as stored, and the
// page refreshes the tab with setParam() after every edit (and after a failed save, so
// it shows what is stored again).

#include "author/tablet/EditNovelIntroViewController.h"
#include "foundation/screens/ZRBaseView.h"
#include "library/records/BookLibNovel.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace platform {
class ImageView;
class Label;
class Switch;
class TableView;
class TableViewCell;
} // namespace platform

class MineNovelEditDataView : public ZRBaseView, public EditNovelIntroViewControllerDelegate {
    Q_OBJECT
public:
    using ChosePhoto = std::function<void()>;
    using SaveData = std::function<void(qint64 novelId, bool finish, bool allowDown, const QString &intro)>;

    explicit MineNovelEditDataView(const QRectF &frame = QRectF(0, 0, 600, 600), QWidget *parent = nullptr);
    ~MineNovelEditDataView() override;

    void setWhenCallChosePhoto(ChosePhoto block) { m_whenCallChosePhoto = std::move(block); }
    void setWhenCallSaveData(SaveData block) { m_whenCallSaveData = std::move(block); }

    // Shows that novel dictionary: cover, switches and introduction.
    void setParam(const QVariantMap &novel);
    void changeCover();
    void switchOnChange();
    void openEditIntroViewController();
    // Orientation codes of platform::Screen.
    void reLayoutAllViews(int orientation);

    const BookLibNovelDetail &booklibNovel() const { return m_booklibNovel; }
    platform::TableView *tableView() const { return m_tableView; }
    platform::ImageView *cover() const { return m_cover; }
    platform::Label *changeCovelLabel() const { return m_changeCovelLabel; }
    platform::Switch *finishSwitch() const { return m_finishSwitch; }
    platform::Switch *allowDownloadSwitch() const { return m_allowDownloadSwitch; }
    // The introduction row's text as shown.
    QString introText() const;
    qreal introRowHeight() const;
    EditNovelIntroViewController *editNovelIntroVC() const { return m_editNovelIntroVC; }

    void EditNovelIntroViewControllerDelegateSendMsg(const QString &msg, int buttonTag) override;
    void EditNovelIntroViewControllerDelegateKeyboardShowOrHide(bool show) override;

protected:
    void layoutSubviews() override;

private:
    class Table;
    class IntroCell;
    void closeIntroPopup();

    std::unique_ptr<Table> m_table;
    BookLibNovelDetail m_booklibNovel;
    ChosePhoto m_whenCallChosePhoto;
    SaveData m_whenCallSaveData;
    QPointer<EditNovelIntroViewController> m_editNovelIntroVC;
    platform::TableView *m_tableView = nullptr;
    platform::View *m_headView = nullptr;
    platform::ImageView *m_cover = nullptr;
    platform::Switch *m_finishSwitch = nullptr;
    platform::Switch *m_allowDownloadSwitch = nullptr;
    platform::Label *m_covelLabel = nullptr;
    platform::Label *m_finishLabel = nullptr;
    platform::Label *m_allowDownLabel = nullptr;
    platform::Label *m_changeCovelLabel = nullptr;
};
