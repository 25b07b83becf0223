/*
 * Keeps each key's text or integer in one sorted map. Reads go through Find and both setters
 * through Set, so a key has a single value whichever setter wrote it last. Entries therefore lists
 * by key, not by time of writing.
 */
#include "engine/storage/MemoryPrefsStore.h"

namespace engine {

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    // The string alternative is named because a string_view does not convert to std::string
    // implicitly.
    Set(key, PrefsValue{std::in_place_type<std::string>, value});
}

void MemoryPrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, PrefsValue{value});
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

std::int32_t MemoryPrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const PrefsValue* value = Find(key);
    // Nothing is converted between kinds: a key holding the text "5" reads as the default here.
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    // Finding first lets the view be used as it is; a missing key changes nothing.
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPrefsStore::DeleteAll() {
    values_.clear();
}

std::vector<PrefsEntry> MemoryPrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back(PrefsEntry{key, value});
    }
    return entries;
}

const PrefsValue* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    // Map nodes stay in place, so the pointer survives writes to other keys; erasing this key ends
    // it.
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefsStore::Set(std::string_view key, PrefsValue value) {
    if (auto it = values_.find(key); it != values_.end()) {
        // Assigning can also switch the kind, from text to integer or back. A key string is built
        // only for a new key.
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

}  // namespace engine
