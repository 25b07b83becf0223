#pragma once
// The record loader's fuzz entry. One input holds both stored records: the player's record text,
// a 0 byte, then the world's record text (no 0 byte: the whole input is the player's record and
// the world's is absent). The texts go through the load the game runs at start-up; a record that
// loads must save and reload to the same text, else the entry aborts.
//
// libFuzzer calls it for every input it makes; the corpus test calls it for every seed.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
