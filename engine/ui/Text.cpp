/*
 * Derives the displayed characters and styled runs from the source text, again only when the text
 * or the rich-text switch really changes.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

namespace engine {

void Text::SetText(std::string_view text) {
    if (text == text_)
        return;
    text_.assign(text);
    Reparse();
}

void Text::SetRichText(bool rich) {
    if (rich == richText_)
        return;
    richText_ = rich;
    Reparse();
}

void Text::Reparse() {
    if (richText_) {
        RichText::Parse(text_, displayed_, runs_);
        return;
    }
    displayed_ = text_;
    runs_.clear();
    // Empty text gets no run, as with the parser.
    if (!text_.empty())
        runs_.push_back(TextRun{0, static_cast<uint32_t>(text_.size())});
}

}  // namespace engine
