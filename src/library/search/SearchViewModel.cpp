/*
 * Drives the search page: field text goes in, a keyword list or results come out, and the page is
 * told through its Page interface. Suggestions and results each have their own client, created on
 * first use and reused, with this object as delegate. Answers come back through httpClient, which
 * sorts them by the client that sent them. Data is stored first and the state change announced
 * after it, so the page finds the new lists when it redraws.
 */
#include "library/search/SearchViewModel.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "library/search/KeywordService.h"
#include "shell/LocaleService.h"

#include <QSet>

namespace {

const QString kQ = QStringLiteral("q");

// Both scopes come back as the same base type, so the request code needs no scope checks to load
// or cancel.
std::unique_ptr<SearchGetClient> makeReffersClient(SearchViewModel::Scope scope)
{
    if (scope == SearchViewModel::Scope::All)
        return std::make_unique<SearchAllReffersGetClient>();
    return std::make_unique<SearchReffersGetClient>();
}

std::unique_ptr<SearchGetClient> makeResultClient(SearchViewModel::Scope scope)
{
    if (scope == SearchViewModel::Scope::All)
        return std::make_unique<SearchAllResultGetClient>();
    return std::make_unique<SearchResultGetClient>();
}

// The type is checked first because toList() also converts some other types; here only a real
// QVariantList counts, and the rest becomes an empty list.
QVariantList listOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

} // namespace

SearchViewModel::SearchViewModel(Scope scope, Page *page) : m_scope(scope), m_page(page)
{
}

// The clients hold this object as their delegate, so pending requests are cancelled before it
// goes. A client that was never needed is still null.
SearchViewModel::~SearchViewModel()
{
    if (m_searchReffersGetClient)
        m_searchReffersGetClient->cancelAllRequests();
    if (m_searchResultGetClient)
        m_searchResultGetClient->cancelAllRequests();
}

QString SearchViewModel::notFoundText(const QString &keyword)
{
    return localText(QStringLiteral("很抱歉，未能找到“%1”相关书籍").arg(keyword));
}

void SearchViewModel::resetViewWhenSearchStatusChange(quint64 state)
{
    // Stored before the page is told, so a page that reads searchStatus() during the call sees the
    // new state.
    m_searchStatus = state;
    m_page->resetViewWhenSearchStatusChange(state);
}

void SearchViewModel::showKeywordView(const QString &fieldText)
{
    // Kept for takeSuggestions, which looks up matching history only when the answer arrives.
    m_fieldText = fieldText;
    if (!fieldText.isEmpty()) {
        doSearchKeyWork(fieldText);
        return;
    }
    m_arrayKeywordList = KeywordService::listKeywordFromDB();
    resetViewWhenSearchStatusChange(History);
}

void SearchViewModel::doSearchKeyWork(const QString &text)
{
    // Takes down the loading display that a result search may have put up.
    m_page->hideLoading();
    if (m_searchReffersGetClient) {
        // Cancelling before loading on the same client leaves only the newest text's request to
        // answer.
        m_searchReffersGetClient->cancelAllRequests();
    } else {
        m_searchReffersGetClient = makeReffersClient(m_scope);
        m_searchReffersGetClient->setDelegate(this);
    }
    m_searchReffersGetClient->loadData({{kQ, text}});
}

void SearchViewModel::doSearchResult(const QString &keyword)
{
    m_page->resignKeyboard();
    if (m_searchResultGetClient) {
        m_searchResultGetClient->cancelAllRequests();
    } else {
        m_searchResultGetClient = makeResultClient(m_scope);
        m_searchResultGetClient->setDelegate(this);
    }
    // Remembered for the not-found tip, since the field may hold other text by the time the answer
    // comes.
    m_searchedKeyword = keyword;
    m_page->showLoading();
    m_searchResultGetClient->loadData(
        {{kQ, keyword}, {QStringLiteral("expand"), QLatin1String(m_scope == Scope::All ? kAllExpand : kNovelsExpand)}});
}

bool SearchViewModel::searchFromField(const QString &fieldText)
{
    const QString keyword = fieldText.trimmed();
    if (keyword.isEmpty()) {
        m_page->showTip(localText("请输入关键字"), kEmptyTipSeconds);
        return false;
    }
    // The trimmed text is used for both the search and the history, so " abc " and "abc" are
    // recorded alike.
    doSearchResult(keyword);
    KeywordService::addKeywordToDBNamed(keyword);
    return true;
}

void SearchViewModel::selectKeyword(int row, const QString &fieldText)
{
    // The row comes from the table, so it is checked against the current list before at(), which
    // requires a valid index.
    if (row < 0 || row >= m_arrayKeywordList.size())
        return;
    const QString keyword = m_arrayKeywordList.at(row).name.trimmed();
    if (keyword.isEmpty())
        return;
    doSearchResult(keyword);
    // Typing "dra" and tapping "dragon" searches "dragon" but passes "dra" to the history.
    KeywordService::addKeywordToDBNamed(fieldText);
}

void SearchViewModel::clearHistory()
{
    KeywordService::deleteKeywordFromDB();
    // The copy in memory is emptied along with the stored history, before the state change makes
    // the page read it.
    m_arrayKeywordList.clear();
    resetViewWhenSearchStatusChange(Initial);
}

// The limit of six stops suggestions only; history is never cut here. Four history names and five
// suggestions, one of them a repeat, give the four names plus the first two new suggestions. Eight
// distinct history names come back as eight, with no suggestion added.
QList<Keyword> SearchViewModel::mergeKeywords(const QList<Keyword> &history, const QStringList &suggestions)
{
    QList<Keyword> merged;
    QSet<QString> names;
    for (const Keyword &entry : history) {
        if (names.contains(entry.name))
            continue;
        names.insert(entry.name);
        merged.append(entry);
    }
    if (merged.size() > kMaximumKeywords - 1)
        return merged;
    for (const QString &text : suggestions) {
        // Tested before each append, so suggestions cannot take the list past six.
        if (merged.size() > kMaximumKeywords - 1)
            break;
        if (names.contains(text))
            continue;
        names.insert(text);
        Keyword suggestion;
        suggestion.name = text;
        merged.append(suggestion);
    }
    return merged;
}

QStringList SearchViewModel::suggestionsOf(const QVariant &data)
{
    QStringList suggestions;
    for (const QVariant &text : listOf(data)) {
        // Entries of another type are dropped, not converted: a number 12 does not become the
        // keyword "12".
        if (text.typeId() == QMetaType::QString)
            suggestions.append(text.toString());
    }
    return suggestions;
}

SearchViewModel::ResultLists SearchViewModel::resultsOf(Scope scope, const QVariant &data)
{
    ResultLists results;
    // A novels-only answer is the bare list itself, while the wider search answers with a map of
    // lists. A map arriving in the novels scope therefore counts as no results.
    if (scope == Scope::Novels) {
        results.novels = listOf(data);
        return results;
    }
    const QVariantMap lists = data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
    results.novels = listOf(lists.value(QStringLiteral("novels")));
    results.albums = listOf(lists.value(QStringLiteral("albums")));
    results.comics = listOf(lists.value(QStringLiteral("comics")));
    return results;
}

void SearchViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    // The clients are compared by address. The null checks matter because either one may not have
    // been created yet.
    if (m_searchReffersGetClient && client == m_searchReffersGetClient.get())
        takeSuggestions(response);
    else if (m_searchResultGetClient && client == m_searchResultGetClient.get())
        takeResults(response);
}

void SearchViewModel::takeSuggestions(const HttpClientResponse &response)
{
    m_page->hideLoading();
    if (response.responseType == HttpClientResponse::Network) {
        m_arrayKeywordList = mergeKeywords(KeywordService::listKeywordFromDBLike(m_fieldText),
                                           suggestionsOf(ApiEnvelope::data(response)));
    } else {
        // The keyword list is left as it was, and the page still moves to the suggestions state
        // below.
        m_page->showFailure(response);
    }
    resetViewWhenSearchStatusChange(Suggestions);
}

void SearchViewModel::takeResults(const HttpClientResponse &response)
{
    m_page->hideLoading();
    if (response.responseType != HttpClientResponse::Network) {
        m_page->showFailure(response);
        // Leaves before the results or the state are touched, so a failed search keeps what the
        // page showed before.
        return;
    }
    m_results = resultsOf(m_scope, ApiEnvelope::data(response));
    // Nothing found in any list is nothing found, whatever keys the answer carries.
    if (m_results.isEmpty())
        m_page->showTip(notFoundText(m_searchedKeyword), kNotFoundTipSeconds);
    // Reached for an empty answer too, so the page shows an empty grid along with the tip.
    resetViewWhenSearchStatusChange(Results);
}
