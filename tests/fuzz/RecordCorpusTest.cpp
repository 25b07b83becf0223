// The record loader's fuzz entry over every committed seed, without libFuzzer: the corpus is a
// regression suite of stored texts (real records and hostile ones) that must load without a
// fault and round-trip. An entry that finds a fault aborts, which fails this suite.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/RecordLoaderFuzzer.h"

namespace {

std::vector<std::filesystem::path> Seeds() {
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(DRIVEIN_FUZZ_CORPUS)) {
        if (entry.is_regular_file())
            seeds.push_back(entry.path());
    }
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(RecordCorpus, EverySeedLoadsAndRoundTrips) {
    const std::vector<std::filesystem::path> seeds = Seeds();
    ASSERT_GE(seeds.size(), 10u) << "the corpus folder " << DRIVEIN_FUZZ_CORPUS;
    for (const std::filesystem::path& seed : seeds) {
        SCOPED_TRACE(seed.filename().string());
        const std::vector<std::uint8_t> bytes = Bytes(seed);
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
    }
}

}  // namespace
