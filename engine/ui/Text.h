#pragma once
// A label. Its text may carry rich-text markup (see RichText), which is parsed once when the
// text changes into the displayed characters and their styled runs; setting the same text
// again does nothing, so a display refreshed every frame costs no parsing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace engine {

class Text : public Graphic {
public:
    static constexpr int kDefaultFontSize = 36;

    Text() = default;
    explicit Text(std::string_view text) { SetText(text); }

    // The text as set, markup included.
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);

    // With rich text off the markup is shown as it is.
    bool IsRichText() const { return richText_; }
    void SetRichText(bool rich);

    // The characters drawn, without markup, and their styled stretches in order.
    const std::string& DisplayedText() const { return displayed_; }
    const std::vector<TextRun>& Runs() const { return runs_; }
    // The colour a run is drawn in: its own, else the label's.
    Vec4 RunColor(const TextRun& run) const { return run.hasColor ? run.color : Color(); }

    // Font size in canvas units; at least 1.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }

private:
    void Reparse();

    std::string text_;
    std::string displayed_;
    std::vector<TextRun> runs_;
    int fontSize_ = kDefaultFontSize;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool richText_ = true;
};

}  // namespace engine
