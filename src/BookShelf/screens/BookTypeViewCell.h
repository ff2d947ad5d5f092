#pragma once
// One row of the pocket page. A pocket of the user's own shows its name and count
// against 60 with a delete button, and turns into a text field (with a cancel button)
// when its name is tapped; a fixed entry shows only its name; the last row "+ 新建分类"
// turns into an empty text field. The row reports what the user does to the page
// through its block: 1 start typing a new pocket, 2 delete asked, 3 start renaming,
// 4 typing cancelled.

#include "BookShelf/ShelfRecords.h"
#include "platform/TableViewCell.h"

#include <functional>
#include <optional>

namespace platform {
class Button;
class Label;
class TextField;
} // namespace platform

class BookTypeViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    enum Action { StartCreate = 1, AskDelete = 2, StartRename = 3, CancelTyping = 4 };
    using Block = std::function<void(BookTypeViewCell *cell, int action, const std::optional<Pocket> &pocket)>;
    static inline const QString kReuseIdentifier = QStringLiteral("book_type_cell");

    explicit BookTypeViewCell(const QString &reuseIdentifier = kReuseIdentifier, QWidget *parent = nullptr);

    const std::optional<Pocket> &pocket() const { return m_pocket; }
    void setPocket(const std::optional<Pocket> &pocket) { m_pocket = pocket; }
    void setBlock(Block block) { m_block = std::move(block); }
    void setTypeMode(qint64 mode) { m_typeMode = mode; }
    void setCurrentRow(qint64 row) { m_currentRow = row; }
    qint64 currentRow() const { return m_currentRow; }
    bool isTyping() const;

    platform::View *contanerView1() const { return m_contanerView1; }
    platform::View *contanerView2() const { return m_contanerView2; }
    platform::Label *typeNameLabel() const { return m_typeNameLabel; }
    platform::TextField *typeNameTextField() const { return m_typeNameTextField; }
    platform::Button *deleteBtn() const { return m_deleteBtn; }
    platform::Button *cancleBtn() const { return m_cancleBtn; }
    platform::Label *nomarlTypeNameLabel() const { return m_nomarlTypeNameLabel; }

    void tapTypeLabel();
    void tapDelete();
    void tapCancle();
    void exitInputView();
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    void report(int action);

    std::optional<Pocket> m_pocket;
    Block m_block;
    qint64 m_typeMode = 0;
    qint64 m_currentRow = 0;
    platform::View *m_contanerView1;
    platform::View *m_contanerView2;
    platform::Label *m_typeNameLabel;
    platform::TextField *m_typeNameTextField;
    platform::Button *m_deleteBtn;
    platform::Button *m_cancleBtn;
    platform::Label *m_nomarlTypeNameLabel;
};
