#include "fuzz/RecordLoaderFuzzer.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "content/scenes/GameScene.h"
#include "content/tables/Balance.h"
#include "content/tables/ItemCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Json.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/Prefs.h"
#include "game/data/GameDataController.h"
#include "game/data/WorldDataController.h"

namespace {

constexpr const char* kSceneName = "Records";

// The two record controllers as the "Game" scene makes them; loading the scene runs their
// creation hooks, which read the stored records exactly as at start-up.
void BuildRecords(engine::Scene&) {
    auto& player =
        engine::SceneObject::Create("Game Data").AddComponent<game::GameDataController>();
    player.SetDataName(std::string(content::GameScene::kGameDataKey));
    player.ItemList = &content::ItemCatalog::Current().Items();
    game::GameData newGame;
    newGame.BagData.GetItem(game::ItemType::kMoney)
        .SetItemCount(content::Balance::Current().StartMoney);
    player.SetData(std::move(newGame));

    engine::SceneObject::Create("World Data")
        .AddComponent<game::WorldDataController>()
        .SetDataName(std::string(content::GameScene::kWorldDataKey));
}

[[noreturn]] void Fail(std::string_view key, const char* what, const std::string& text) {
    std::fprintf(stderr, "record \"%.*s\" %s: %s\n", static_cast<int>(key.size()), key.data(),
                 what, text.c_str());
    std::abort();
}

// The loaded record, written as the game writes it, must read back into a record that writes
// the same text.
template <typename Record>
void CheckRoundTrip(std::string_view key, const Record& loaded) {
    const std::string saved = engine::Json::Dump(loaded.ToJson());
    std::string error;
    const std::optional<engine::JsonValue> parsed = engine::Json::Parse(saved, &error);
    if (!parsed)
        Fail(key, ("saves a text that does not parse (" + error + ")").c_str(), saved);
    Record reloaded{};
    if (!reloaded.FromJson(*parsed))
        Fail(key, "saves a text it cannot read back", saved);
    const std::string resaved = engine::Json::Dump(reloaded.ToJson());
    if (resaved != saved)
        Fail(key, ("reloads to another text: " + resaved + " from").c_str(), saved);
}

// Installs store for one input and puts the one before back afterwards.
class InstalledStore {
public:
    InstalledStore() : previous(engine::Prefs::Install(&store)) {}
    ~InstalledStore() { engine::Prefs::Install(previous); }
    InstalledStore(const InstalledStore&) = delete;
    InstalledStore& operator=(const InstalledStore&) = delete;

    engine::MemoryPrefsStore store;

private:
    engine::PrefsStore* previous;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        engine::SceneManager::RegisterScene(kSceneName, BuildRecords);
        return true;
    }();
    (void)registered;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    InstalledStore prefs;
    prefs.store.SetString(content::GameScene::kGameDataKey, input.substr(0, split));
    if (split != std::string_view::npos)
        prefs.store.SetString(content::GameScene::kWorldDataKey, input.substr(split + 1));

    engine::SceneManager::LoadScene(kSceneName);
    engine::SceneManager::ApplyPending();
    CheckRoundTrip(content::GameScene::kGameDataKey, game::GameDataController::Instance()->Data());
    CheckRoundTrip(content::GameScene::kWorldDataKey,
                   game::WorldDataController::Instance()->Data());
    // Unloading runs the closing saves into this input's store, as quitting the game does.
    engine::SceneManager::UnloadAll();
    return 0;
}
