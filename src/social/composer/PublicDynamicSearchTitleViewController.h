#pragma once
// The composer's "#" page: the "@" page's twin with plain rows and no section headers,
// on the same list model.

#include "social/composer/PublicDynamicSearchPage.h"

class PublicDynamicSearchTitleViewController : public PublicDynamicSearchPage {
    Q_OBJECT
public:
    static inline const QString kCellIdentifier = QStringLiteral("PublicDynamicSearchTitleCellIndentifier");
    static inline const QString kFooterIdentifier = QStringLiteral("PublicDynamicSearchTitleSectionFooterIndentifier");

    explicit PublicDynamicSearchTitleViewController(PublicDynamicViewModel *viewModel, KeyValueService *store = nullptr,
                                                    QObject *parent = nullptr);

protected:
    void registerRows(platform::TableView *tableView) override;
    platform::TableViewCell *rowCell(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    QString footerIdentifier() const override { return kFooterIdentifier; }
};
