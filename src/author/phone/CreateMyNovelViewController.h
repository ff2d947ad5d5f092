#pragma once
// The form that creates a novel: name, category (the type picker), cover (picked, framed
// and uploaded on its own before the novel exists) and introduction. The create button
// checks the four fields in that order, creates the novel, then its first volume, and
// replaces the form with the new novel's review page. A novel whose first volume could
// not be made after the model's attempts is still created; the author is told so.

#include "author/phone/AuthorLook.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <memory>

class CoverPickFlow;
class CreateMyNovelViewModel;
class KeyboardFollower;

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
class TextView;
} // namespace platform

// One row of the form: its caption at the left and a hairline under it; the first row
// has one over it too, the form's top edge.
class CreateMyNovelRowCell : public platform::TableViewCell {
    Q_OBJECT
public:
    enum class Lines { Under, OverAndUnder };
    explicit CreateMyNovelRowCell(const QString &caption, const QString &reuseIdentifier, QWidget *parent = nullptr,
                                  Lines lines = Lines::Under);
    platform::Label *tipsLabel() const { return m_tipsLabel; }
    // Its hairlines, top to bottom.
    QList<platform::View *> separatorLines() const;

protected:
    void layoutSubviews() override;
    // The input's place right of the caption.
    QRectF inputFrame() const;

private:
    platform::Label *m_tipsLabel;
    platform::View *m_topLine = nullptr;
    platform::View *m_line;
};

class CreateMyNovelNameTableViewCell : public CreateMyNovelRowCell {
    Q_OBJECT
public:
    explicit CreateMyNovelNameTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    platform::TextField *nameTextField() const { return m_nameTextField; }

protected:
    void layoutSubviews() override;

private:
    platform::TextField *m_nameTextField;
};

class CreateMyNovelTypeTableViewCell : public CreateMyNovelRowCell {
    Q_OBJECT
public:
    explicit CreateMyNovelTypeTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    platform::Label *typeLabel() const { return m_typeLabel; }
    platform::Label *accessIconLabel() const { return m_accessIconLabel; }
    // The chosen category's name, or the prompt while none is chosen.
    void showTypeName(const QString &typeName);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_typeLabel;
    platform::Label *m_accessIconLabel;
};

class CreateMyNovelCoverTableViewCell : public CreateMyNovelRowCell {
    Q_OBJECT
public:
    explicit CreateMyNovelCoverTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *uploadTipsLabel() const { return m_uploadTipsLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::ImageView *m_coverImageView;
    platform::Label *m_uploadTipsLabel;
};

class CreateMyNovelIntroTableViewCell : public CreateMyNovelRowCell {
    Q_OBJECT
public:
    explicit CreateMyNovelIntroTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    platform::TextView *introTextView() const { return m_introTextView; }

protected:
    void layoutSubviews() override;

private:
    platform::TextView *m_introTextView;
};

class CreateMyNovelViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kButtonHeight = 50;

    static CreateMyNovelViewController *instance();
    ~CreateMyNovelViewController() override;

    CreateMyNovelViewModel *viewModel() const { return m_viewModel; }
    platform::TableView *qkTableViwe() const { return m_table; }
    platform::Button *createButton() const { return m_createButton; }
    platform::Button *backButton() const { return m_topBar.backButton; }
    CoverPickFlow *coverFlow() const { return m_coverFlow; }
    CreateMyNovelNameTableViewCell *nameCell() const { return m_nameCell; }
    CreateMyNovelTypeTableViewCell *typeCell() const { return m_typeCell; }
    CreateMyNovelCoverTableViewCell *coverCell() const { return m_coverCell; }
    CreateMyNovelIntroTableViewCell *introCell() const { return m_introCell; }
    // The keyboard's height while it is up, 0 otherwise: the table scrolls what it covers.
    qreal bottonConstraint() const { return m_bottonConstraint; }

    void tapCreateButton();
    void exitVC();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    CreateMyNovelViewController();
    void followKeyboard(qreal height);
    // The table and the create button; the part of the table under the keyboard scrolls.
    void placeForm();
    // The row being written in stays in sight over the keyboard.
    void keepEditedRowInSight();
    void firstVolumeResult(const QVariantMap &result);
    void endEditing();

    CreateMyNovelViewModel *m_viewModel; // a child of the form
    AuthorLook::TopBar m_topBar;
    platform::TableView *m_table = nullptr;
    platform::Button *m_createButton = nullptr;
    CreateMyNovelNameTableViewCell *m_nameCell = nullptr;
    CreateMyNovelTypeTableViewCell *m_typeCell = nullptr;
    CreateMyNovelCoverTableViewCell *m_coverCell = nullptr;
    CreateMyNovelIntroTableViewCell *m_introCell = nullptr;
    CoverPickFlow *m_coverFlow; // a child of the form
    std::unique_ptr<KeyboardFollower> m_keyboard;
    qreal m_bottonConstraint = 0;
    platform::reactive::Disposable m_loadSubscription;
    platform::reactive::Disposable m_creation;
};
