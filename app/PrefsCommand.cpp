/*
 * Prints the installed preference store to stdout as indented JSON, keeping the order in which the
 * store lists its entries.
 */
#include "app/PrefsCommand.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/storage/Prefs.h"

int PrefsCommand::Dump() {
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const engine::PrefsEntry& entry : engine::Prefs::Entries()) {
        if (entry.IsText()) {
            all[entry.key] = std::get<std::string>(entry.value);
        } else {
            all[entry.key] = std::get<std::int32_t>(entry.value);
        }
    }
    // Bytes that are not valid UTF-8 are replaced, as dump would throw on them by default.
    std::printf("%s\n", all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    return 0;
}
