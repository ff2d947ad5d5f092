#pragma once
// Reading a bridge message's data before any native action: a page is outside input,
// so an id must be a whole number and a text a text. A missing key (or JSON null)
// reads as the typed getters read it: 0 for an id, a null text for a text. A value of
// the wrong kind answers nothing, and the handler does nothing.

#include <QString>
#include <QVariantMap>

#include <optional>

namespace BridgeData {

// A whole number, or the decimal text of one (optionally signed, nothing else).
std::optional<qint64> idForKey(const QVariantMap &data, const QString &key);
std::optional<QString> textForKey(const QVariantMap &data, const QString &key);

// The novel id of a detail page path ("...?nid=42"): the whole number after its single
// "="; nothing for a path with no "=", with more than one, or with no number after it.
std::optional<qint64> novelIdFromBookUrl(const QString &path);

} // namespace BridgeData
