#pragma once
// What SavableData<T> needs of a record type T:
//
//   engine::JsonValue ToJson() const;
//       the stored fields as one JSON object, members in field order;
//   bool FromJson(const engine::JsonValue& json);
//       called on a default-constructed record: fills the stored fields found in `json`
//       (missing members keep their empty value, unknown ones are ignored); false only when
//       `json` is not this record at all (not an object). A member it cannot take as stored
//       keeps its empty value, with one warning line through ReadingRecord::Warn.
//
// A record may also provide
//
//   std::string Text() const;
//       exactly Json::Dump(ToJson()), made faster (from parts kept while they do not change);
//       SavableData then takes its texts from it.
//
// FromJson may use the non-throwing readers of engine::Json; an exception it lets out is caught
// by SavableData and treated as an unreadable record.
#include <concepts>

#include "engine/storage/Json.h"

namespace corelib {

template <typename T>
concept SavableRecord = std::default_initializable<T> && std::movable<T> &&
    requires(const T& record, T& target, const engine::JsonValue& json) {
    { record.ToJson() } -> std::convertible_to<engine::JsonValue>;
    { target.FromJson(json) } -> std::same_as<bool>;
};

}  // namespace corelib
