#pragma once
// Base of a component that owns one saved record: it reads the record from the
// preference store when it is created and writes it back whole when it is destroyed, whenever
// the application loses focus, and as the game goes while the record changes (see
// SaveSchedule.h: every few seconds of real time, and at the end of a frame that requested it).
//
// The record set before creation (scene data) is the state of a new game; a
// stored record, when there is one, replaces it whole. A stored text that is
// not the record at all (not JSON, not an object) keeps the new-game record,
// logs one warning line, and is overwritten by the next save (SaveStore keeps a
// copy). Within a readable text, a member that cannot be taken as stored costs
// only that member: the record reader warns about it by name (ReadingRecord)
// and keeps the rest. See SavableRecord.h for what a record type provides.
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "corelib/save/ReadingRecord.h"
#include "corelib/save/SavableRecord.h"
#include "corelib/save/SaveSchedule.h"
#include "corelib/save/SaveStore.h"
#include "engine/scene/Component.h"
#include "engine/storage/Json.h"
#include "engine/time/Time.h"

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
        savedText = Text();
        return true;
    }

    // Writes the record under DataName and flushes the store.
    void Save() { Write(Text(), &SaveStore::WriteText); }

    // Writes the record when its text differs from the last one written or read, without waiting
    // for the disk (the frame goes on while the store writes); true when it wrote.
    bool SaveIfChanged() {
        std::string text = Text();
        if (text == savedText)
            return false;
        Write(std::move(text), &SaveStore::WriteTextInBackground);
        return true;
    }

protected:
    SavableData() = default;

    void OnCreate() override {
        Load();
        LookedAt();
    }
    // The end of the frame, so that a save requested during the frame's work is written in it.
    // Between looks this costs two comparisons and allocates nothing.
    void OnLateFrame() override {
        if (SaveSchedule::RequestCount() == seenRequests && engine::Time::RealTime() < nextLook)
            return;
        LookedAt();
        SaveIfChanged();
    }
    void OnDestroyed() override { Save(); }
    void OnFocusChanged(bool focused) override {
        if (!focused)
            Save();
    }

private:
    void LookedAt() {
        seenRequests = SaveSchedule::RequestCount();
        nextLook = engine::Time::RealTime() + SaveSchedule::kInterval;
    }

    std::string Text() const {
        if constexpr (requires { { data.Text() } -> std::convertible_to<std::string>; })
            return data.Text();
        else
            return engine::Json::Dump(data.ToJson());
    }

    using Writer = void (*)(std::string_view key, std::string_view text);
    void Write(std::string text, Writer writer) {
        writer(dataName, text);
        savedText = std::move(text);
    }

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
    // The record's text as last written or read; empty before either, so that a new game's
    // record is written at the first look.
    std::string savedText;
    std::uint64_t seenRequests = 0;
    double nextLook = 0.0;
};

}  // namespace corelib
