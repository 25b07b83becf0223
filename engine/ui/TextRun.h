#pragma once
// A stretch of a label's displayed text drawn in one style.
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

struct TextRun {
    uint32_t start = 0;     // byte offset into the displayed text
    uint32_t length = 0;    // bytes
    bool hasColor = false;  // false: the label's own colour
    Vec4 color{1.0f};
    bool bold = false;
    bool italic = false;

    bool SameStyle(const TextRun& other) const {
        return hasColor == other.hasColor && (!hasColor || color == other.color) &&
               bold == other.bold && italic == other.italic;
    }
};

}  // namespace engine
