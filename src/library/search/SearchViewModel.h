#pragma once
// What the phone and tablet search pages share: the keyword list under the field (the
// history while the field is empty, else history entries holding the text followed by
// the service's suggestions, six at most, history first), the results of the last
// search, and the page's four states:
//   0 initial      the keyword list, nothing asked yet or the history cleared
//   1 history      the whole history, with its clear button when it has entries
//   2 suggestions  the merged list (also after a failed suggestion request)
//   3 results      the result grid
// The phone page searches everything (novels, albums, comics), the tablet page novels.
//
// A search sends the trimmed text and records exactly that in the history; a tapped
// keyword row searches, and records, that entry. A text of only white space is not
// searched. Only the newest suggestion request and the newest result request can
// change the page: sending one cancels the one before it.

#include "data/api/HttpClientProtocol.h"
#include "library/search/Keyword.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class SearchGetClient;

class SearchViewModel : public HttpClientDelegate {
public:
    enum class Scope { All, Novels };
    enum State : quint64 { Initial = 0, History = 1, Suggestions = 2, Results = 3 };

    static constexpr int kMaximumKeywords = 6;
    static constexpr const char *kAllExpand = "typeName,tags,intro,latestchaptitle,latestchapintro,authorname,authorName";
    static constexpr const char *kNovelsExpand = "typeName,tags";
    static constexpr double kEmptyTipSeconds = 1.0;
    static constexpr double kNotFoundTipSeconds = 1.5;

    // What the page shows for the model.
    class Page {
    public:
        virtual ~Page() = default;
        virtual void resetViewWhenSearchStatusChange(quint64 state) = 0;
        virtual void showLoading() = 0;
        virtual void hideLoading() = 0;
        // A tip of detail text that hides after `seconds`.
        virtual void showTip(const QString &text, double seconds) = 0;
        // A request that brought no usable answer.
        virtual void showFailure(const HttpClientResponse &response) = 0;
        virtual void resignKeyboard() = 0;
    };

    SearchViewModel(Scope scope, Page *page);
    ~SearchViewModel() override;

    Scope scope() const { return m_scope; }
    quint64 searchStatus() const { return m_searchStatus; }
    QList<Keyword> keywordList() const { return m_arrayKeywordList; }
    // Results of the last successful search; albums and comics only for Scope::All.
    QVariantList novels() const { return m_results.novels; }
    QVariantList albums() const { return m_results.albums; }
    QVariantList comics() const { return m_results.comics; }

    // The field began editing or its text changed: suggestions for a text, else the history.
    void showKeywordView(const QString &fieldText);
    void doSearchKeyWork(const QString &text);
    void doSearchResult(const QString &keyword);
    // The search button or the return key. False, with a tip, when there is nothing to search.
    bool searchFromField(const QString &fieldText);
    // A tap on a row of the keyword list searches the row's keyword; what the history
    // keeps is the text typed into the field (nothing while it is empty), so a
    // suggestion chosen after typing leaves the typed words for next time.
    void selectKeyword(int row, const QString &fieldText);
    // After the confirmation: the history goes and the page returns to its initial state.
    void clearHistory();
    void resetViewWhenSearchStatusChange(quint64 state);

    // History entries first (each name once), then suggestions not listed yet while the
    // list holds at most five; names compare exactly.
    static QList<Keyword> mergeKeywords(const QList<Keyword> &history, const QStringList &suggestions);
    // The texts of a suggestion answer's data, in order; anything else is left out.
    static QStringList suggestionsOf(const QVariant &data);
    // The lists of a result answer's data: {novels, albums, comics}; a list that is
    // missing or not a list is empty.
    struct ResultLists {
        QVariantList novels;
        QVariantList albums;
        QVariantList comics;
        bool isEmpty() const { return novels.isEmpty() && albums.isEmpty() && comics.isEmpty(); }
    };
    static ResultLists resultsOf(Scope scope, const QVariant &data);
    // "很抱歉，未能找到“%1”相关书籍", localised.
    static QString notFoundText(const QString &keyword);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    void takeSuggestions(const HttpClientResponse &response);
    void takeResults(const HttpClientResponse &response);

    Scope m_scope;
    Page *m_page;
    quint64 m_searchStatus = Initial;
    QList<Keyword> m_arrayKeywordList;
    QString m_fieldText;
    QString m_searchedKeyword;
    ResultLists m_results;
    std::unique_ptr<SearchGetClient> m_searchReffersGetClient;
    std::unique_ptr<SearchGetClient> m_searchResultGetClient;
};
