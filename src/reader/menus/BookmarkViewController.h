#pragma once
// The bookmark list of one book: one 120-point row per bookmark (volume and chapter
// titles, excerpt, percentage, date), rebuilt on every appearance. A tap moves the
// reading position to the bookmark and opens the reader there (inside a running reader:
// closes its menu and lays its page out again); a press of half a second offers
// "删除书签", which deletes at once and reloads.

#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"
#include "reader/engine/data/Book.h"
#include "reader/menus/BookmarkList.h"
#include "reader/menus/EmptyListCover.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace platform {
class Button;
class Label;
} // namespace platform
class QKTableView;
class ReaderViewModel;

class BookmarkViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("BookmarkViewTableViewCell");
    static constexpr qreal kHeight = 120;

    explicit BookmarkViewCell(const QString &identifier = kReuseIdentifier, QWidget *parent = nullptr);

    platform::Label *chapterTitle() const { return m_chapterTitle; }
    platform::Label *articleTitle() const { return m_articleTitle; }
    platform::Label *summary() const { return m_summary; }
    platform::Label *time() const { return m_time; }
    platform::Label *percent() const { return m_percent; }
    const BookmarkRow &row() const { return m_row; }
    void setRow(const BookmarkRow &row);
    // Run when the user confirms the deletion.
    std::function<void(BookmarkViewCell *)> whenLongPress;

    // The long press ended: asks whether to delete.
    void longPressedOncell();

protected:
    void layoutSubviews() override;

private:
    BookmarkRow m_row;
    platform::Label *m_chapterTitle = nullptr;
    platform::Label *m_articleTitle = nullptr;
    platform::Label *m_summary = nullptr;
    platform::Label *m_time = nullptr;
    platform::Label *m_percent = nullptr;
    platform::View *m_splitView = nullptr;
};

class BookmarkViewController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr double kLongPressSeconds = 0.5;

    static BookmarkViewController *instance() { return new BookmarkViewController; }

    const std::shared_ptr<Book> &book() const { return m_book; }
    void setBook(std::shared_ptr<Book> book) { m_book = std::move(book); }
    void setFromVC(platform::ViewController *from) { m_fromVC = from; }
    void setReadViewModel(std::shared_ptr<ReaderViewModel> model) { m_readViewModel = std::move(model); }

    QKTableView *myTableView() const { return m_myTableView; }
    platform::View *containView() const { return m_cover.view; }
    platform::Label *tipsLabel() const { return m_cover.tips; }
    const QList<BookmarkRow> &bookmarkList() const { return m_bookmarkList; }

    void load();

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    BookmarkViewController() = default;

    std::shared_ptr<Book> m_book;
    QPointer<platform::ViewController> m_fromVC;
    std::shared_ptr<ReaderViewModel> m_readViewModel;
    QList<BookmarkRow> m_bookmarkList;
    QKTableView *m_myTableView = nullptr;
    EmptyListCover m_cover;
};
