#pragma once
// Base of a component that owns one saved record: it reads the record from the
// preference store when it is created and writes it back whole when it is
// destroyed and whenever the application loses focus.
//
// The record set before creation (scene data) is the state of a new game; a
// stored record, when there is one, replaces it whole. A stored text that is
// not the record at all (not JSON, not an object) keeps the new-game record,
// logs one warning line, and is overwritten by the next save (SaveStore keeps a
// copy). Within a readable text, a member that cannot be taken as stored costs
// only that member: the record reader warns about it by name (ReadingRecord)
// and keeps the rest. See SavableRecord.h for what a record type provides.
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "corelib/save/ReadingRecord.h"
#include "corelib/save/SavableRecord.h"
#include "corelib/save/SaveStore.h"
#include "engine/scene/Component.h"

namespace corelib {

template <SavableRecord T>
class SavableData : public engine::Component {
public:
    // The key of the record in the preference store; one distinct key per controller.
    const std::string& DataName() const { return dataName; }
    void SetDataName(std::string name) { dataName = std::move(name); }

    T& Data() { return data; }
    const T& Data() const { return data; }
    void SetData(T record) { data = std::move(record); }

    // Replaces the record with the stored one; true when there was a readable one.
    bool Load() {
        std::optional<engine::JsonValue> json = SaveStore::Read(dataName);
        if (!json)
            return false;
        T record{};
        if (!Read(*json, record))
            return false;
        data = std::move(record);
        return true;
    }

    // Writes the record under DataName and flushes the store.
    void Save() { SaveStore::Write(dataName, data.ToJson()); }

protected:
    SavableData() = default;

    void OnCreate() override { Load(); }
    void OnDestroyed() override { Save(); }
    void OnFocusChanged(bool focused) override {
        if (!focused)
            Save();
    }

private:
    bool Read(const engine::JsonValue& json, T& record) const {
        const ReadingRecord reading("saved record \"" + dataName + "\"");
        try {
            if (record.FromJson(json))
                return true;
            SaveStore::WarnUnreadable(dataName, "it does not hold this record");
        } catch (const std::exception& e) {
            SaveStore::WarnUnreadable(dataName, e.what());
        }
        return false;
    }

    std::string dataName;
    T data{};
};

}  // namespace corelib
