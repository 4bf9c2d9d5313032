// Unbounded undo and redo: each step keeps the whole level text from before
// it, so undoing gives back the very bytes that were there.
#pragma once

#include <string>
#include <vector>

namespace editor {

class EditHistory {
public:
    // An edit starts from `now`; a second Begin before End is part of the same edit.
    void Begin(const std::string& now);
    // The edit ends at `now`; true when it changed the level (a step is kept).
    bool End(const std::string& now);
    bool open() const { return open_; }
    // Replace `text` with the level before (after) the step; false when there is none.
    bool Undo(std::string& text);
    bool Redo(std::string& text);
    size_t undoSteps() const { return undo_.size(); }
    void Clear();

private:
    std::vector<std::string> undo_, redo_;
    std::string before_;
    bool open_ = false;
};

}  // namespace editor
