// skivvle-editor: the level editor in the game's window. It paints a level's
// grid with the game's own pictures, auto-tiled as the level compiler tiles
// it, shows the compiler's complaint at its tile, keeps every change for undo
// and redo, and test-plays the level with the game's Level.
//
// Shortcuts (the README lists them, and the tests use them):
//   left button      use the tool on the map; choose in the palette and panel
//   P R X I          paint, rectangle, erase, pick (eyedropper)
//   arrows, wheel    move the view (Shift + wheel across); Space + drag moves it with the mouse
//   Q E, Ctrl+wheel  zoom out, in; Tab the overview of the whole level
//   Ctrl+Z, Ctrl+Y   undo, redo (Ctrl+Shift+Z redoes too)
//   Ctrl+arrow       grow the grid by one on that side; Ctrl+Shift+arrow shrinks it
//   Ctrl+S           save (the level, and its replay beside it)
//   F5, Shift+F5     test-play from the start, or from the tile under the pointer
//   Escape           back from a test-play to editing; ends typing the name
//   Ctrl+Q           quit
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "edit_history.h"
#include "level_document.h"
#include "test_play.h"
#include "tile_pictures.h"

namespace editor {

enum class Tool { Paint, Rectangle, Erase, Pick };

struct EditorOptions {
    std::string file;         // the .lvl being edited ("" = a new level)
    std::string manifestDir;  // where tileset<N>.manifest are
};

class EditorApp {
public:
    explicit EditorApp(EditorOptions options);
    ~EditorApp();
    EditorApp(const EditorApp&) = delete;
    EditorApp& operator=(const EditorApp&) = delete;

    // The kit's four callbacks.
    void Init();
    void Run();
    void Draw();
    void Cleanup();

    bool testPlaying() const { return play_.running(); }
    const LevelDocument& document() const { return doc_; }
    bool verified() const { return verified_; }
    const std::string& status() const { return status_; }

private:
    // ---- editing
    void BeginEdit();
    void EndEdit();
    void Undo();
    void Redo();
    void StepHistory(bool redo);
    void Changed();
    void Refresh();  // recompiles after a change
    void Save();
    void LoadFile();
    std::string ReplayPath() const;

    // ---- input
    void Keys();
    void TypeName();
    void Mouse();
    void MapPress(int tx, int ty, bool clicked);
    void FinishStroke(int tx, int ty, bool onMap);
    bool PanelClick(int x, int y);
    void StartTestPlay(bool fromPointer);
    void Resize(const int sides[4]);  // left top right bottom: +1 grows, -1 shrinks
    void TestPlayTick();

    // ---- view
    double Zoom() const;
    double TileSize() const { return 64.0 * Zoom(); }
    bool PointerTile(int& tx, int& ty) const;
    void ClampCamera();

    // ---- drawing (editor_draw.cpp)
    void DrawMap();
    void DrawTile(int x, int y, double sx, double sy, double size);
    void DrawActors(double size);
    void DrawProblem(double size);
    void DrawPalette();
    void DrawPanel();
    void DrawBars();
    void Picture(ImageX* image, int sl, int st, int sr, int sb, double x, double y, double w, double h);

    EditorOptions options_;
    LevelDocument doc_;
    LevelDocument::Compiled compiled_;
    std::string mapHash_;
    bool verified_ = false;
    bool dirty_ = true;

    EditHistory history_;
    std::string savedText_;  // as on disk, for the title's mark of changes
    bool modified_ = false;

    Tool tool_ = Tool::Paint;
    char brush_ = '#';
    bool stroke_ = false;
    int rectX_ = 0, rectY_ = 0;
    int rectEndX_ = 0, rectEndY_ = 0;
    bool fromStart_ = true;  // the running test-play starts at the level's start
    bool typingName_ = false;
    bool panning_ = false;
    int panMouseX_ = 0, panMouseY_ = 0;
    double camX_ = 0, camY_ = 0;  // the view's top-left in level pixels (64 a tile)
    int zoomStep_ = 0;            // 0: 64 pixels a tile, 1: 32, 2: 16, 3: 8
    bool overview_ = false;

    std::string replay_;  // the kept replay, "" when none
    std::string status_;
    int lastResult_ = 0;

    // the pictures of each palette entry in the current tileset
    void BuildPalettePictures();
    std::map<char, int> paletteBlocks_, paletteDecor_;
    int paletteTileset_ = 0;

    TestPlay play_;
    std::unique_ptr<TilePictures> pictures_;
    ImageX* font_ = nullptr;
};

// The map view and the panel, in game pixels.
inline constexpr int kViewLeft = 0, kViewTop = 28, kViewRight = 832, kViewBottom = 740;
inline constexpr int kPanelLeft = 832;

// The palette's entries in their order.
struct PaletteEntry {
    char c;
    const char* label;
};
const std::vector<PaletteEntry>& PaletteEntries(bool medal);

}  // namespace editor
