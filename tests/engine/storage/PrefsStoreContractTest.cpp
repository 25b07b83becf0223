// One contract for every preference store: what was set is what is read, listed and, for the
// stores on disk, what a reopened store reads.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "testkit/TempDir.h"
#include "tests/engine/storage/PrefsTestSupport.h"

namespace engine {
namespace {

struct MemoryBackend {
    MemoryPrefsStore store;

    PrefsStore& Store() { return store; }
    // A memory store has nothing to reopen; its contents are what a reopen must keep.
    void Reopen() {}
};

// A store on disk in a directory of its own. dir is declared before store, so the store is
// destroyed before the directory object is.
struct SqliteBackend {
    testing::TempDir dir;
    std::unique_ptr<SqlitePrefsStore> store;

    SqliteBackend() { Reopen(); }
    PrefsStore& Store() { return *store; }
    // Kept out of the constructor because ASSERT_NE works only in a function that returns void.
    void Reopen() {
        // Closes the old store before the new one opens, so what is read afterwards comes from the
        // file.
        store.reset();
        std::string error;
        store = SqlitePrefsStore::Open(dir.Path(), &error);
        ASSERT_NE(store, nullptr) << error;
    }
};

template <class Backend>
class PrefsStoreContract : public ::testing::Test {};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Runs each TYPED_TEST below once per backend, with TypeParam naming it; a new store joins the
// contract by being added to Backends.
TYPED_TEST_SUITE(PrefsStoreContract, Backends);

// act runs on an empty store; expected is what must be listed then, in key order, as the listing
// is compared element by element.
struct ContractCase {
    const char* name;
    std::function<void(PrefsStore&)> act;
    std::vector<PrefsEntry> expected;
};

std::vector<ContractCase> ContractCases() {
    using Limits = std::numeric_limits<std::int32_t>;
    const std::string record = R"({"Key":"World","LevelIndex":3,"Points":[{"a":1},{"b":"x"}]})";
    // The length is given because the conversion from a plain literal would stop at the NUL and
    // keep only "a".
    const std::string withNul("a\0b", 3);
    const std::string large(200'000, 'x');
    // The case that uses the locals above captures copies, since the functions run after this one
    // has returned.
    return {
        {"empty store", [](PrefsStore&) {}, {}},
        {"texts and integers, listed by key",
         [](PrefsStore& s) {
             // Set in the opposite order to the expected one, to show that the listing sorts by
             // key.
             s.SetString("name", "Ann");
             s.SetInt("level", 3);
         },
         {Int("level", 3), Text("name", "Ann")}},
        {"the last set wins",
         [](PrefsStore& s) {
             s.SetInt("a", 1);
             s.SetInt("a", 2);
             s.SetString("b", "x");
             s.SetString("b", "y");
         },
         {Int("a", 2), Text("b", "y")}},
        {"a set of the other kind replaces the kind",
         [](PrefsStore& s) {
             // Both directions are tried: a goes from integer to text, b from text to integer.
             s.SetInt("a", 1);
             s.SetString("a", "x");
             s.SetString("b", "x");
             s.SetInt("b", 5);
         },
         {Text("a", "x"), Int("b", 5)}},
        {"integer extremes",
         [](PrefsStore& s) {
             s.SetInt("max", Limits::max());
             s.SetInt("min", Limits::min());
             s.SetInt("minus", -1);
             s.SetInt("zero", 0);
         },
         {Int("max", Limits::max()), Int("min", Limits::min()), Int("minus", -1), Int("zero", 0)}},
        {"texts kept byte for byte",
         [=](PrefsStore& s) {
             s.SetString("empty", "");
             s.SetString("json", record);
             s.SetString("large", large);
             s.SetString("nul", withNul);
             s.SetString("unicode", "Kino ✓ ünïcødé");
         },
         {Text("empty", ""), Text("json", record), Text("large", large), Text("nul", withNul),
          Text("unicode", "Kino ✓ ünïcødé")}},
        {"keys are case-sensitive and may hold any text",
         [](PrefsStore& s) {
             // The expected order is by bytes: the empty key first, then G (0x47), K (0x4B) and k
             // (0x6B).
             s.SetInt("Key", 1);
             s.SetInt("key", 2);
             s.SetInt("Game Data ✓", 3);
             s.SetInt("", 4);
         },
         {Int("", 4), Int("Game Data ✓", 3), Int("Key", 1), Int("key", 2)}},
        {"delete one key; deleting a missing key does nothing",
         [](PrefsStore& s) {
             s.SetInt("a", 1);
             s.SetString("b", "x");
             s.DeleteKey("a");
             s.DeleteKey("missing");
         },
         {Text("b", "x")}},
        {"delete all, then set again",
         [](PrefsStore& s) {
             s.SetInt("a", 1);
             s.SetString("b", "x");
             s.DeleteAll();
             s.SetInt("c", 7);
         },
         {Int("c", 7)}},
    };
}

TYPED_TEST(PrefsStoreContract, HoldsWhatWasSetAndKeepsItOnReopen) {
    for (const ContractCase& c : ContractCases()) {
        SCOPED_TRACE(c.name);
        // A fresh backend for each case, so nothing is left over from the one before.
        TypeParam backend;
        c.act(backend.Store());
        ExpectHolds(backend.Store(), c.expected);
        EXPECT_TRUE(backend.Store().Flush());
        backend.Reopen();
        ExpectHolds(backend.Store(), c.expected);
    }
}

TYPED_TEST(PrefsStoreContract, MissingKeysReadAsTheDefault) {
    TypeParam backend;
    PrefsStore& store = backend.Store();
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("missing", ""), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", 0), 0);
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    store.SetInt("a", 1);
    // A deleted key must read like one that was never set.
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 42), 42);
}

}  // namespace
}  // namespace engine
