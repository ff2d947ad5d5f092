#pragma once
// The one rule for what the caches and the key-value store keep as JSON: JSON's own
// null (a variant holding nullptr), texts, booleans, integers, finite numbers, and lists
// and maps of those. Anything else (a date, bytes, a missing value, NaN) has no JSON form
// that reads back as the same value, so it is refused rather than silently turned into
// a text or a null.

class QVariant;

namespace JsonStorable {

bool isStorable(const QVariant &value);

} // namespace JsonStorable
