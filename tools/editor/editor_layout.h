// Where the editor's panel puts its tools, palette and header fields, shared
// by its drawing and its clicks.
#pragma once

#include <string>
#include <vector>

#include "level_document.h"

namespace editor {

inline constexpr int kCell = 44;      // a palette or tool button
inline constexpr int kCellStep = 47;
inline constexpr int kToolsTop = 32;
inline constexpr int kToolsHeight = 24;
inline constexpr int kPaletteTop = 62;
inline constexpr int kPaletteColumns = 4;
inline constexpr int kFieldsTop = 448;
inline constexpr int kFieldHeight = 24;
inline constexpr int kMinusLeft = 958;  // the field's - and + buttons
inline constexpr int kPlusLeft = 990;
inline constexpr int kButtonWidth = 28;

inline int CellLeft(int i) { return kPanelLeft + 4 + (i % kPaletteColumns) * kCellStep; }
inline int CellTop(int i) { return kPaletteTop + (i / kPaletteColumns) * kCellStep; }

enum class Field { Name, Format, Tileset, Music, TimeLimit, Silver, Gold, Platinum, Umbrella };

struct FieldRow {
    Field field;
    std::string label;
    std::string value;
    bool steps;  // has - and + buttons
};

// The header's rows for this level, top to bottom from kFieldsTop.
std::vector<FieldRow> FieldRows(const LevelDocument& doc);

// The grid line under the fields, with a button per side (left, top, right,
// bottom): a click grows the grid there, Shift and a click shrinks it.
inline int GridLineTop(size_t fieldRows) { return kFieldsTop + static_cast<int>(fieldRows) * kFieldHeight + 8; }
inline constexpr int kSideButtonsLeft = 930;
inline constexpr int kSideButtonStep = 23;
inline constexpr int kSideButtonHeight = 18;

}  // namespace editor
