#pragma once
// The composer's "@" page: recent contacts and friends, or search results, in titled
// sections.

#include "social/composer/PublicDynamicSearchPage.h"

class PublicDynamicSearchBuddyViewController : public PublicDynamicSearchPage {
    Q_OBJECT
public:
    static inline const QString kHeaderIdentifier = QStringLiteral("PublicDynamicSearchBuddySectionHeaderIndentifier");
    static inline const QString kFooterIdentifier = QStringLiteral("PublicDynamicSearchBuddySectionFooterIndentifier");

    explicit PublicDynamicSearchBuddyViewController(PublicDynamicViewModel *viewModel, KeyValueService *store = nullptr,
                                                    QObject *parent = nullptr);

protected:
    void registerRows(platform::TableView *tableView) override;
    platform::TableViewCell *rowCell(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    QString footerIdentifier() const override { return kFooterIdentifier; }

    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForHeaderInSection(platform::TableView *tableView, int section) override;
};
