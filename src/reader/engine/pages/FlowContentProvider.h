#pragma once
// The whole-chapter page source: one page per chapter, its neighbours by reading order.
// A stored chapter gives a page with the whole chapter's text (the whole-chapter mode
// scrolls it); a chapter without its text gives a loading page and a request for it.

#include "reader/engine/pages/OnlineContentProvider.h"

class FlowContentProvider : public ContentProvider {
public:
    explicit FlowContentProvider(const Book &book,
                                 OnlineContentProvider::Environment environment = OnlineContentProvider::defaultEnvironment());

    // The position is ignored: a page is the whole chapter.
    std::unique_ptr<SinglePagerVieModel> currentSinglePagerVieModelOf(qint64 articleId, qint64 position, QSizeF size) override;
    std::unique_ptr<SinglePagerVieModel> nextSinglePagerVieModelOf(const SinglePagerVieModel &page) override;
    std::unique_ptr<SinglePagerVieModel> preventSinglePagerVieModelOf(const SinglePagerVieModel &page) override;

private:
    std::unique_ptr<SinglePagerVieModel> neighbourOf(const SinglePagerVieModel &page, int step);

    // Builds the pages' shared fields and loading texts as the online source does.
    OnlineContentProvider m_online;
};
