#pragma once
// A search screen: a search bar over a table of results. Typing (cut to 20 characters)
// and the search button ask the subclass for the keyword's rows; rows may colour the
// keyword; searched keywords go into a history kept in the user defaults, a global
// one and, under `partKey`, one of the screen's own.

#include "foundation/screens/ZRBaseViewController.h"

#include "platform/AttributedString.h"
#include "platform/SearchBar.h"
#include "platform/TableView.h"

#include <QFont>
#include <QVariantList>

#include <optional>

namespace platform {
class TableViewCell;
class UserDefaults;
} // namespace platform

class ZRBaseSearchTableViewController : public ZRBaseViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public platform::SearchBarDelegate {
    Q_OBJECT
public:
    static inline const QString cellIdentifier = QStringLiteral("UITableViewCell");
    static constexpr int maximumKeywordLength = 20;

    // The user defaults default to the standard ones.
    explicit ZRBaseSearchTableViewController(platform::UserDefaults *defaults = nullptr, QObject *parent = nullptr);
    ~ZRBaseSearchTableViewController() override;

    platform::TableView *tableView() const { return m_tableView; }
    platform::SearchBar *searchBar() const { return m_searchBar; }
    QVariantList &items() { return m_items; }

    void setDidEnableMatch(bool enable) { m_didEnableMatch = enable; }
    std::optional<QColor> textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    std::optional<QFont> textFont() const { return m_textFont; }
    std::optional<QColor> matchColor() const { return m_matchColor; }
    void setMatchColor(const QColor &color) { m_matchColor = color; }
    QString partKey() const { return m_partKey; }
    void setPartKey(const QString &key) { m_partKey = key; }

    void setupTableViewAndSearchBar();
    // Subclasses fill `items` for the keyword; the base reloads the table, later.
    virtual void udateDataWithKeyword(const QString &keyword);
    QString textAtIndexPath(const platform::IndexPath &indexPath) const;
    std::optional<platform::AttributedString> attributedTextForBaseString(const QString &text) const;
    void beginSearch();

    QVariantList histroyKeywords() const;
    void saveHistoryKeyword(const QString &keyword);
    QVariantList partHistroyKeywords() const;
    void savePartHistoryKeyword(const QString &keyword);

    // 44 points when the content needs less, else what it needs plus one.
    static qreal rowHeightForFittingHeight(qreal fitting);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView *scrollView) override;

    void searchBarTextDidChange(platform::SearchBar *searchBar, const QString &text) override;
    void searchBarSearchButtonClicked(platform::SearchBar *searchBar) override;
    void searchBarCancelButtonClicked(platform::SearchBar *searchBar) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    platform::UserDefaults &defaults() const;

    platform::UserDefaults *m_defaults;
    bool m_didEnableMatch = false;
    platform::TableView *m_tableView = nullptr;
    QVariantList m_items;
    std::optional<QColor> m_textColor;
    std::optional<QFont> m_textFont;
    std::optional<QColor> m_matchColor;
    platform::SearchBar *m_searchBar = nullptr;
    QString m_partKey;
    platform::TableViewCell *m_sampleCell = nullptr;
};
