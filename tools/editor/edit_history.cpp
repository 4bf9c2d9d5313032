/*
 * Keeps two stacks of whole texts. A finished edit pushes its starting text for undo and empties
 * redo; a step either way moves the caller's current text onto the opposite stack before taking
 * the top one.
 */
#include "edit_history.h"

namespace editor {

void EditHistory::Begin(const std::string& now) {
    if (open_) return;
    open_ = true;
    before_ = now;
}

bool EditHistory::End(const std::string& now) {
    if (!open_) return false;
    open_ = false;
    // An edit that ends where it began keeps no step, so redo survives it.
    if (now == before_) return false;
    undo_.push_back(std::move(before_));
    redo_.clear();
    return true;
}

bool EditHistory::Undo(std::string& text) {
    if (undo_.empty()) return false;
    redo_.push_back(std::move(text));
    text = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool EditHistory::Redo(std::string& text) {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(text));
    text = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
    open_ = false;
}

}  // namespace editor
