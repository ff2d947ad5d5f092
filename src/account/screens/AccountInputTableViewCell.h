#pragma once
// A labelled input row of the tablet's login lists (the login form, the account
// panel): a title on the left and the input field of the phone's login page beside it.
// The text is reported to the delegate when editing ends.

#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

namespace platform {
class Label;
class TableView;
class TextField;
} // namespace platform

// The account and password typed into the two login rows, kept across reloads of the
// list: a row's text replaces the kept one unless it is empty, so emptying a field
// keeps what was typed before.
struct AccountLoginInputs {
    QString userName;
    QString password;

    void take(const QString &text, int row);
    // Takes the texts now in the rows of `table`'s first section.
    void takeFields(platform::TableView *table);
    // What to tell the person while one is missing; null when both are there.
    QString missingMessage() const;
    void clear();
};

class AccountInputTableViewCellDelegate {
public:
    virtual ~AccountInputTableViewCellDelegate() = default;
    virtual void AccountInputTableViewCellDoneInput(const QString &text, const platform::IndexPath &indexPath) = 0;
};

class AccountInputTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit AccountInputTableViewCell(const QString &reuseIdentifier = QString());

    // Row 1 is the password: its entry is hidden. The field gives up the keyboard.
    void configData(const QString &title, const QString &placeHolder, const QString &content,
                    const platform::IndexPath &indexPath);
    // Row 0 the account, row 1 the password, showing what `inputs` keeps.
    void configLoginRow(const platform::IndexPath &indexPath, const AccountLoginInputs &inputs);
    void setDelegate(AccountInputTableViewCellDelegate *delegate) { m_delegate = delegate; }

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::TextField *inputTextField() const { return m_inputTextField; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    platform::TextField *m_inputTextField;
    platform::IndexPath m_indexPath;
    AccountInputTableViewCellDelegate *m_delegate = nullptr;
};
