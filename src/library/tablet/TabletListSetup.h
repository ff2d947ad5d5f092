#pragma once
// How the tablet store front's novel lists are set up: a refreshing collection view of
// novel cards (no load-more), ten points between cards and lines.

#include <QString>

#include <functional>

class QKCollectionView;

namespace TabletListSetup {

inline const QString kFooter = QStringLiteral("LibNovelListFooterIndentifier");

// Registers the card under `cellIdentifier` and a plain footer, and runs `refresh` when
// the list is pulled.
void setUpNovelList(QKCollectionView *list, const QString &cellIdentifier, std::function<void()> refresh);

} // namespace TabletListSetup
