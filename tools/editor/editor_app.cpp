/*
 * Runs the editor's ticks: input changes the document, and a dirty flag makes the tick's last step
 * recompile it and refresh what depends on it. Edits are bracketed by BeginEdit and EndEdit, which
 * hand the whole level text to the history, so a stroke, a resize or a typed name becomes one undo
 * step. A test-play takes over the tick while it runs, and a finished run from the level's own
 * start becomes the replay. That replay counts as proof only while its map hash matches the
 * compiled level.
 */
#include "editor_app.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "screens/level_resources.h"
#include "common/content_names.h"
#include "common/shared_resources.h"
#include "editor_layout.h"
#include "platform/file_system.h"
#include "platform/key_names.h"

namespace editor {

namespace {

constexpr int kKeyQ = 16, kKeyE = 18, kKeyR = 19, kKeyI = 23, kKeyP = 25, kKeyS = 31, kKeyZ = 44, kKeyX = 45;
constexpr int kKeyY = 21, kKeyTab = 15, kKeyBackspace = 14, kKeyF5 = 63;
constexpr int kKeyLCtrl = 29, kKeyRCtrl = 157, kKeyLShift = 42, kKeyRShift = 54;
constexpr int kPanPixels = 12;  // a tick's move with an arrow held, on the screen

bool Ctrl() { return GameX.IsKeyDown(kKeyLCtrl) || GameX.IsKeyDown(kKeyRCtrl); }
bool Shift() { return GameX.IsKeyDown(kKeyLShift) || GameX.IsKeyDown(kKeyRShift); }

std::string ReadText(const std::string& path, bool& ok) {
    // Binary mode keeps the line endings as they are on disk, since the text is compared and
    // hashed byte for byte. A file that cannot be opened gives "" with ok false; an empty file
    // gives "" with ok true.
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    if (in) s << in.rdbuf();
    return s.str();
}

// Through the kit's user-file writer: a failed save leaves the old file whole.
// "" or the reason.
std::string WriteText(const std::string& path, const std::string& text) {
    return gamefiles::WriteUserFile(path, text).reason;
}

const char* ExitName(int code) {
    static const char* kNames[] = {"bronze", "silver", "gold", "platinum"};
    // The four names stand for codes 14 to 17, so 15 gives "silver". IsExitResult guards the
    // index: a code it accepted outside that range would read past the table.
    return IsExitResult(code) ? kNames[code - 14] : "no";
}

}  // namespace

const std::vector<PaletteEntry>& PaletteEntries(bool medal) {
    static const std::vector<PaletteEntry> kCommon = {
        {'.', "empty"},         {'#', "ground"},       {'=', "ice"},           {'B', "breakable ice"},
        {'C', "crumbling"},     {'\\', "floor slope \\"}, {'/', "floor slope /"}, {'r', "ceiling slope r"},
        {'l', "ceiling slope l"}, {'-', "one-way up"}, {'_', "one-way down"},  {']', "one-way ]"},
        {'[', "one-way ["},     {'o', "grapple peg"},  {'t', "pine"},          {'k', "rock"},
        {'w', "shrub"},         {'n', "sign"},         {'u', "arrow sign"},    {'f', "fence"},
        {'m', "snowman"},       {'i', "icicles"},      {'*', "fish"},          {'S', "start"},
        {'a', "light swiper bear"}, {'c', "charging bear"}, {'h', "heavy swiper bear"}};
    // Both lists are filled on the first call and not changed afterwards, so the returned
    // reference stays good. An entry's index is also its cell in the panel, so putting the exits
    // last keeps the shared entries in the same cells for both formats.
    static std::vector<PaletteEntry> plain, medals;
    if (plain.empty()) {
        plain = kCommon;
        plain.push_back({'E', "exit"});
        medals = kCommon;
        for (PaletteEntry e : {PaletteEntry{'1', "bronze exit"}, PaletteEntry{'2', "silver exit"},
                               PaletteEntry{'3', "gold exit"}, PaletteEntry{'4', "platinum exit"}})
            medals.push_back(e);
    }
    return medal ? medals : plain;
}

// A row's index is its place on the panel, and PanelClick turns a click back into that index, so
// drawing and clicking must both use this order. A medal level has 6 rows and a plain one 8, which
// also moves whatever is laid out below them. The last value tells whether the row has minus and
// plus buttons.
std::vector<FieldRow> FieldRows(const LevelDocument& doc) {
    const mapc::LevelSource& h = doc.header();
    std::vector<FieldRow> rows;
    rows.push_back({Field::Name, "name", h.name, false});
    rows.push_back({Field::Format, "format", h.medal ? "medal" : "plain", false});
    rows.push_back({Field::Tileset, "tileset", std::to_string(h.tileset), true});
    rows.push_back({Field::Music, "music", std::to_string(h.music), true});
    if (h.medal) {
        rows.push_back({Field::TimeLimit, "time limit", std::to_string(h.timeLimit), true});
    } else {
        rows.push_back({Field::Silver, "silver", std::to_string(h.silver), true});
        rows.push_back({Field::Gold, "gold", std::to_string(h.gold), true});
        rows.push_back({Field::Platinum, "platinum", std::to_string(h.platinum), true});
    }
    rows.push_back({Field::Umbrella, "umbrella", std::to_string(h.umbrella), true});
    return rows;
}

EditorApp::EditorApp(EditorOptions options) : options_(std::move(options)) {}

EditorApp::~EditorApp() = default;

void EditorApp::Init() {
    GameX.Initialize("Skivvle level editor",
                     VIDEO_ALLOWREFRESHSYNC | GAMEX_NO_QUIT_ON_ESCAPE | GAMEX_NO_BUILTIN_FONT | GAMEX_RUN_INACTIVE,
                     1024, 768, 60);
    font_ = new ImageX();
    font_->Load(names::kFont, 1);
    GameX.SetFontImage(font_, 16);
    LoadLevelResources();
    // This must exist before the first Refresh, which uses it without a null check.
    pictures_ = std::make_unique<TilePictures>();
    LoadFile();
}

void EditorApp::LoadFile() {
    if (options_.file.empty()) {
        status_ = "a new level: Ctrl+S saves it as new-level.lvl";
        options_.file = "new-level.lvl";
        return;
    }
    bool ok = false;
    const std::string text = ReadText(options_.file, ok);
    std::string error;
    if (!ok) {
        status_ = "a new level: " + options_.file + " does not exist yet";
    } else if (!doc_.Load(text, options_.file, error)) {
        // nothing is lost: the file stays as it is until the maker saves
        status_ = error + " (opened as a new level)";
    } else {
        status_ = "opened " + options_.file;
        savedText_ = doc_.Text();
    }
    replay_ = ReadText(ReplayPath(), ok);
    if (!ok) replay_.clear();
    Changed();
    history_.Clear();
    // the view opens on the start
    for (int y = 0; y < doc_.height(); ++y)
        for (int x = 0; x < doc_.width(); ++x)
            if (doc_.at(x, y) == 'S') {
                // Puts the start a third of the way across the view and halfway down it, reckoned
                // at full zoom. With 'S' at column 10, row 8, camX_ is 640 - 277.3 = 362.7 and
                // camY_ is 512 - 356 = 156, before ClampCamera pulls them into range.
                camX_ = x * 64.0 - (kViewRight - kViewLeft) / 3.0;
                camY_ = y * 64.0 - (kViewBottom - kViewTop) / 2.0;
            }
    ClampCamera();
}

// The replay lies beside the level: "cave.lvl" gives "cave.rep". Another ending is kept, so
// "cave.txt" gives "cave.txt.rep", and a bare ".lvl" is too short to be cut and gives ".lvl.rep".
std::string EditorApp::ReplayPath() const {
    std::string path = options_.file;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".lvl") == 0) path.resize(path.size() - 4);
    return path + ".rep";
}

void EditorApp::Cleanup() {
    // The order matters: the test-play and the tile pictures go before the shared resources, and
    // GameX lets go of the font before it is deleted, so it is not left with a dangling pointer.
    play_.Stop();
    pictures_.reset();
    DestroySharedResources();
    GameX.SetFontImage(nullptr, 16);
    delete font_;
    font_ = nullptr;
}

// ---- editing

void EditorApp::BeginEdit() { history_.Begin(doc_.Text()); }

void EditorApp::EndEdit() {
    if (history_.End(doc_.Text())) Changed();
}

void EditorApp::Changed() { dirty_ = true; }

void EditorApp::Undo() { StepHistory(false); }
void EditorApp::Redo() { StepHistory(true); }

void EditorApp::StepHistory(bool redo) {
    std::string text = doc_.Text();
    // The current text goes in and the older or newer one comes out of the same variable; the
    // history keeps the current one for the opposite direction. When there is no step, the text
    // and the document stay as they were.
    if (!(redo ? history_.Redo(text) : history_.Undo(text))) {
        status_ = redo ? "nothing to redo" : "nothing to undo";
        return;
    }
    std::string error;
    doc_.Load(text, options_.file, error);
    status_ = redo ? "redone" : "undone";
    Changed();
}

// Does its work only when something was marked as changed, so several changes in one tick cost one
// compile. The compile comes first because the hash and the check of the replay rest on its
// result.
void EditorApp::Refresh() {
    if (!dirty_) return;
    dirty_ = false;
    compiled_ = doc_.Compile(options_.manifestDir);
    pictures_->UseTileset(doc_.header().tileset);
    if (paletteTileset_ != doc_.header().tileset) BuildPalettePictures();
    // Compares with the saved text instead of noting that an edit happened, so undoing back to the
    // saved state clears the mark again.
    modified_ = doc_.Text() != savedText_;
    mapHash_ = compiled_.built ? MapSha256(compiled_.map) : "";
    verified_ = false;
    if (compiled_.valid && !replay_.empty()) {
        ReplayInfo info;
        // The replay has to parse without an error, belong to exactly this map, end at an exit and
        // use the level's umbrella. It is kept when it stops matching, so undoing the change that
        // broke it makes the level verified again.
        verified_ = ParseReplayHeader(replay_, info).empty() && info.mapSha256 == mapHash_ &&
                    IsExitResult(info.result) && info.umbrella == doc_.header().umbrella;
    }
}

void EditorApp::BuildPalettePictures() {
    // Set before the early returns, so a tileset without a manifest is not tried again on each
    // change, only once the tileset differs. Both picture maps are then left empty.
    paletteTileset_ = doc_.header().tileset;
    paletteBlocks_.clear();
    paletteDecor_.clear();
    const assetgen::TilesetManifest* manifest = mapc::Manifest(options_.manifestDir, paletteTileset_);
    if (manifest == nullptr) return;
    // every entry alone in open space, tiled as the compiler tiles it
    const auto& entries = PaletteEntries(false);
    mapc::LevelSource sample;
    sample.tileset = paletteTileset_;
    // One wide level holds all the entries: entry i stands in row 5 at column i * 3 + 1, so entry
    // 2 is at column 7. The two empty columns between neighbours keep them from being tiled
    // together. With 28 entries the row needs 84 columns, or the compiler's minimum if that is
    // larger.
    sample.rows.assign(mapc::kMinRows, std::string(std::max<size_t>(mapc::kMinColumns, entries.size() * 3), '.'));
    for (size_t i = 0; i < entries.size(); ++i) sample.rows[5][i * 3 + 1] = entries[i].c;
    MapData map;
    std::string error;
    if (!mapc::CompileLevel(sample, *manifest, map, error)) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TileRecord& r = map.tile(static_cast<int>(i * 3 + 1), 5);
        // Zero means the tile has no such picture, and it is left out of the map, so a missing key
        // has the same meaning.
        if (r.block) paletteBlocks_[entries[i].c] = r.block;
        if (r.decor) paletteDecor_[entries[i].c] = r.decor;
    }
}

void EditorApp::Save() {
    const std::string text = doc_.Text();
    // The level is written first. If that fails, savedText_ and modified_ stay untouched, so the
    // changes still count as unsaved. A failure with the replay is only added to the status,
    // because the level itself is on disk by then.
    if (const std::string why = WriteText(options_.file, text); !why.empty()) {
        status_ = why;
        return;
    }
    status_ = "saved " + options_.file;
    savedText_ = text;
    modified_ = false;
    if (!replay_.empty()) {
        if (const std::string why = WriteText(ReplayPath(), replay_); !why.empty()) status_ += "; " + why;
        else status_ += " and its replay";
    }
    if (!compiled_.valid) status_ += " (it does not compile yet)";
}

// ---- the tick

void EditorApp::Run() {
    // While a test-play runs, the editor's own keys and mouse are not read. Otherwise Refresh
    // comes last, so that one compile takes in what both the keys and the mouse changed. Typing a
    // name replaces Keys, or the letters would also choose tools.
    if (play_.running()) {
        TestPlayTick();
        return;
    }
    if (typingName_) TypeName();
    else Keys();
    Mouse();
    Refresh();
}

void EditorApp::TestPlayTick() {
    if (GameX.IsKeyPressed(KEY_ESCAPE)) {
        play_.Stop();
        status_ = "test-play stopped";
        GameX.ClearKeyBuffer();
        return;
    }
    if (play_.Tick()) return;
    lastResult_ = play_.result();
    if (!IsExitResult(lastResult_)) {
        status_ = "test-play ended without an exit";
        return;
    }
    status_ = std::string("reached the ") + ExitName(lastResult_) + " exit in " + std::to_string(play_.seconds()) +
              " s with " + std::to_string(play_.fish()) + " fish";
    // Only a run from the level's own start can serve as the replay: a run from the pointer used a
    // copy with another start, which mapHash_ does not describe. The level's text is unchanged
    // here, so dirty_ is set by hand to have verified_ worked out anew. The replay stays in memory
    // until Save.
    if (fromStart_) {
        replay_ = play_.Replay(mapHash_, GameX.GetCalendarSeconds());
        status_ += ": kept as the level's replay";
        dirty_ = true;
        Refresh();
    }
}

void EditorApp::StartTestPlay(bool fromPointer) {
    // The key is handled before the tick's own Refresh, so without this call compiled_ and
    // mapHash_ could be older than the document.
    Refresh();
    if (!compiled_.valid) {
        status_ = "test-play needs a level that compiles: " + compiled_.problem.message;
        return;
    }
    // A copy, so that moving the start to the pointer does not touch the compiled level or its
    // hash.
    MapData map = compiled_.map;
    fromStart_ = true;
    if (fromPointer) {
        int tx = 0, ty = 0;
        if (!PointerTile(tx, ty)) {
            status_ = "Shift+F5 plays from the tile under the pointer: point at the map";
            return;
        }
        map.header.startX = static_cast<int16_t>(tx);
        map.header.startY = static_cast<int16_t>(ty);
        fromStart_ = false;
    }
    if (!play_.Start(map, doc_.header().umbrella, doc_.header().tileset)) {
        status_ = "could not start the level";
        return;
    }
    stroke_ = panning_ = false;
    status_ = fromStart_ ? "test-play from the start" : "test-play from the pointer";
}

void EditorApp::Keys() {
    if (GameX.IsKeyPressed(kKeyF5)) {
        StartTestPlay(Shift());
        return;
    }
    // the wheel moves the view up and down, with Shift across, with Ctrl it zooms
    if (const int wheel = GameX.GetMouseWheel(); wheel != 0) {
        // The comma joins both assignments under the one condition, so zooming also leaves the
        // overview. A positive wheel value lowers the step, which zooms in.
        if (Ctrl()) zoomStep_ = std::clamp(zoomStep_ - wheel, 0, 3), overview_ = false;
        else if (Shift()) camX_ -= wheel * 4 * kPanPixels / Zoom();
        else camY_ -= wheel * 4 * kPanPixels / Zoom();
        ClampCamera();
    }
    // This branch returns at its end, so a letter or arrow held with Ctrl does not also choose a
    // tool, zoom or move the view.
    if (Ctrl()) {
        if (GameX.IsKeyPressed(kKeyZ)) Shift() ? Redo() : Undo();
        if (GameX.IsKeyPressed(kKeyY)) Redo();
        if (GameX.IsKeyPressed(kKeyS)) Save();
        if (GameX.IsKeyPressed(kKeyQ)) GameX.Quit();
        const int grow = Shift() ? -1 : 1;
        int sides[4] = {0, 0, 0, 0};  // left top right bottom
        if (GameX.IsKeyPressed(KEY_LEFT)) sides[0] = grow;
        if (GameX.IsKeyPressed(KEY_UP)) sides[1] = grow;
        if (GameX.IsKeyPressed(KEY_RIGHT)) sides[2] = grow;
        if (GameX.IsKeyPressed(KEY_DOWN)) sides[3] = grow;
        if (sides[0] || sides[1] || sides[2] || sides[3]) Resize(sides);
        return;
    }
    if (GameX.IsKeyPressed(kKeyP)) tool_ = Tool::Paint;
    if (GameX.IsKeyPressed(kKeyR)) tool_ = Tool::Rectangle;
    if (GameX.IsKeyPressed(kKeyX)) tool_ = Tool::Erase;
    if (GameX.IsKeyPressed(kKeyI)) tool_ = Tool::Pick;
    if (GameX.IsKeyPressed(kKeyTab)) overview_ = !overview_;
    if (GameX.IsKeyPressed(kKeyQ) && zoomStep_ < 3) ++zoomStep_, overview_ = false;
    if (GameX.IsKeyPressed(kKeyE) && zoomStep_ > 0) --zoomStep_, overview_ = false;
    const double step = kPanPixels / Zoom();
    if (GameX.IsKeyDown(KEY_LEFT)) camX_ -= step;
    if (GameX.IsKeyDown(KEY_RIGHT)) camX_ += step;
    if (GameX.IsKeyDown(KEY_UP)) camY_ -= step;
    if (GameX.IsKeyDown(KEY_DOWN)) camY_ += step;
    ClampCamera();
}

void EditorApp::Resize(const int sides[4]) {
    BeginEdit();
    if (!doc_.Resize(sides[0], sides[1], sides[2], sides[3])) status_ = "a level is at least 16 x 12 tiles";
    else status_ = "the grid is " + std::to_string(doc_.width()) + " x " + std::to_string(doc_.height());
    EndEdit();
    // the view keeps its tiles where they were
    camX_ += sides[0] * 64.0;
    // Only the left and top sides need this, since a column or row added there gives the existing
    // tiles new positions, 64 level pixels further on. The right and bottom sides leave them in
    // place.
    camY_ += sides[1] * 64.0;
    ClampCamera();
}

// Empties the key buffer into the header's name. The edit was opened by the click on the name row
// and stays open until Enter or Escape, so the whole typing is one undo step, and the level is not
// marked as changed for each letter. Escape keeps the text just as Enter does.
void EditorApp::TypeName() {
    std::string& name = doc_.header().name;
    for (int key = GameX.GetBufferedKey(); key != 0; key = GameX.GetBufferedKey()) {
        if (key == KEY_ESCAPE || key == KEY_ENTER) {
            typingName_ = false;
            EndEdit();
            return;
        }
        if (key == kKeyBackspace) {
            if (!name.empty()) name.pop_back();
            continue;
        }
        // The key's display name serves as its character: a single letter is lowered unless Shift
        // is held, and four punctuation marks are taken as they are. Keys with longer names leave
        // c at 0 and add nothing, apart from the space bar, which is tested by its code.
        const std::string shown = KeyDisplayName(key);
        char c = 0;
        if (key == KEY_SPACE) c = ' ';
        else if (shown.size() == 1 && std::isalnum(static_cast<unsigned char>(shown[0])))
            c = Shift() ? shown[0] : static_cast<char>(std::tolower(static_cast<unsigned char>(shown[0])));
        else if (shown == "-" || shown == "," || shown == "." || shown == "'")
            c = shown[0];
        if (c != 0 && name.size() < 40) name += c;
    }
}

// ---- the mouse

double EditorApp::Zoom() const {
    // The overview takes the tighter of the two fits and never enlarges. A level of 100 x 20 tiles
    // gives 832 / 6400 = 0.13 across and 712 / 1280 = 0.56 down, so 0.13 is used. Otherwise each
    // step halves the size: step 2 gives 0.25, or 16 pixels a tile.
    if (overview_) {
        const double fx = double(kViewRight - kViewLeft) / (doc_.width() * 64.0);
        const double fy = double(kViewBottom - kViewTop) / (doc_.height() * 64.0);
        return std::min({fx, fy, 1.0});
    }
    return 1.0 / (1 << zoomStep_);
}

bool EditorApp::PointerTile(int& tx, int& ty) const {
    const int mx = GameX.GetMouseX(), my = GameX.GetMouseY();
    if (mx < kViewLeft || mx >= kViewRight || my < kViewTop || my >= kViewBottom) return false;
    const double cx = overview_ ? 0 : camX_, cy = overview_ ? 0 : camY_;
    // floor is needed because the view may reach past the left and top edges: at -32 level pixels
    // a plain cast would turn -0.5 into column 0, while floor gives -1, which inside() can refuse.
    // The overview is measured from the level's corner, not from the camera.
    tx = static_cast<int>(std::floor((cx + (mx - kViewLeft) / Zoom()) / 64.0));
    ty = static_cast<int>(std::floor((cy + (my - kViewTop) / Zoom()) / 64.0));
    return doc_.inside(tx, ty);
}

void EditorApp::ClampCamera() {
    if (overview_) return;  // the overview shows everything; the view waits where it was
    const double viewW = (kViewRight - kViewLeft) / Zoom(), viewH = (kViewBottom - kViewTop) / Zoom();
    const double margin = 128;
    // The view may go 128 pixels, two tiles, past each edge. For 16 columns at full size camX_
    // runs from -128 to 1024 - 832 + 128 = 320. When the level is much smaller than the view, that
    // upper bound falls below -128; the max lifts it back, since std::clamp must not get a high
    // bound under its low one.
    camX_ = std::clamp(camX_, -margin, std::max(-margin, doc_.width() * 64.0 - viewW + margin));
    camY_ = std::clamp(camY_, -margin, std::max(-margin, doc_.height() * 64.0 - viewH + margin));
}

void EditorApp::Mouse() {
    const int mx = GameX.GetMouseX(), my = GameX.GetMouseY();
    const bool clicked = GameX.IsMouseClicked(), down = GameX.IsMouseDown();
    // Space and a drag move the view
    if (panning_ || (clicked && GameX.IsKeyDown(KEY_SPACE) && mx < kViewRight)) {
        // The click only records where the pointer is, and later ticks move by the difference.
        // Once begun, the drag lasts until the button is released, even if Space is let go
        // earlier.
        if (clicked) panning_ = true;
        if (!down) {
            panning_ = false;
        } else if (!clicked) {
            camX_ -= (mx - panMouseX_) / Zoom();
            camY_ -= (my - panMouseY_) / Zoom();
            ClampCamera();
        }
        panMouseX_ = mx;
        panMouseY_ = my;
        return;
    }
    if (clicked && mx >= kPanelLeft) {
        PanelClick(mx, my);
        return;
    }
    int tx = 0, ty = 0;
    const bool onMap = PointerTile(tx, ty);
    if (overview_) {
        if (clicked && onMap) {
            // the overview's click opens the full view there
            overview_ = false;
            // overview_ has to be false by now, because Zoom() must give the normal scale here and
            // not the overview's fit.
            camX_ = tx * 64.0 - (kViewRight - kViewLeft) / Zoom() / 2;
            camY_ = ty * 64.0 - (kViewBottom - kViewTop) / Zoom() / 2;
            ClampCamera();
        }
        return;
    }
    // a click that comes before the last one's release was seen ends that stroke
    if (stroke_ && (clicked || !down)) FinishStroke(tx, ty, onMap);
    if (clicked && onMap) {
        stroke_ = true;
        // The pressed tile is both corners at first, so a click without a drag fills a single tile
        // with the rectangle tool.
        rectX_ = rectEndX_ = tx;
        rectY_ = rectEndY_ = ty;
        BeginEdit();
    }
    if (stroke_ && down && onMap) MapPress(tx, ty, clicked);
}

// The button came up: a stroke is one step of undo.
void EditorApp::FinishStroke(int tx, int ty, bool onMap) {
    stroke_ = false;
    if (tool_ == Tool::Rectangle && doc_.inside(rectX_, rectY_)) {
        // The rectangle is filled only on release; until then MapPress just moves its end corner.
        // Off the map, the last corner seen on it is used. The min and max allow a drag in any
        // direction: from (8, 3) to (5, 6) fills columns 5 to 8 and rows 3 to 6, 16 tiles.
        const int ex = onMap ? tx : rectEndX_, ey = onMap ? ty : rectEndY_;
        for (int y = std::min(rectY_, ey); y <= std::max(rectY_, ey); ++y)
            for (int x = std::min(rectX_, ex); x <= std::max(rectX_, ex); ++x) doc_.Set(x, y, brush_);
    }
    EndEdit();
}

// Called on each tick the button is held over the map. Paint and Erase mark the level as changed
// at once, so the picture and the compiler's complaint follow the stroke, while the undo step
// waits for FinishStroke.
void EditorApp::MapPress(int tx, int ty, bool clicked) {
    switch (tool_) {
        case Tool::Paint:
            if (doc_.Set(tx, ty, brush_)) Changed();
            break;
        case Tool::Erase:
            if (doc_.Set(tx, ty, '.')) Changed();
            break;
        case Tool::Pick:
            if (clicked) {
                brush_ = doc_.at(tx, ty);
                tool_ = Tool::Paint;
                status_ = std::string("picked '") + brush_ + "'";
            }
            break;
        case Tool::Rectangle:
            rectEndX_ = tx;
            rectEndY_ = ty;
            break;
    }
}

bool EditorApp::PanelClick(int x, int y) {
    if (y >= kToolsTop && y < kToolsTop + kToolsHeight) {
        const int i = (x - kPanelLeft - 4) / kCellStep;
        static const Tool kTools[] = {Tool::Paint, Tool::Rectangle, Tool::Erase, Tool::Pick};
        if (i >= 0 && i < 4) tool_ = kTools[i];
        return true;
    }
    const auto& palette = PaletteEntries(doc_.header().medal);
    for (size_t i = 0; i < palette.size(); ++i) {
        const int l = CellLeft(static_cast<int>(i)), t = CellTop(static_cast<int>(i));
        if (x >= l && x < l + kCell && y >= t && y < t + kCell) {
            brush_ = palette[i].c;
            // Rectangle stays chosen because it fills with the brush too; Erase and Pick do not
            // use the brush, so they give way to Paint.
            if (tool_ == Tool::Erase || tool_ == Tool::Pick) tool_ = Tool::Paint;
            status_ = std::string("brush: ") + palette[i].label;
            return true;
        }
    }
    const std::vector<FieldRow> rows = FieldRows(doc_);
    // The side buttons are placed by the number of rows, so they move when the format changes
    // between medal and plain.
    const int gridTop = GridLineTop(rows.size());
    if (y >= gridTop - 1 && y < gridTop + kSideButtonHeight - 1 && x >= kSideButtonsLeft) {
        const int side = (x - kSideButtonsLeft) / kSideButtonStep;
        if (side < 4) {
            int sides[4] = {0, 0, 0, 0};
            sides[side] = Shift() ? -1 : 1;
            Resize(sides);
        }
        return true;
    }
    const int row = (y - kFieldsTop) / kFieldHeight;
    // The division rounds toward zero, so a click just above the first row would also give row 0;
    // the test of y turns it away. Both bounds must hold before rows is indexed.
    if (y < kFieldsTop || row >= static_cast<int>(rows.size())) return false;
    const FieldRow& f = rows[row];
    mapc::LevelSource& h = doc_.header();
    int delta = 0;
    if (f.steps && x >= kMinusLeft && x < kMinusLeft + kButtonWidth) delta = -1;
    if (f.steps && x >= kPlusLeft && x < kPlusLeft + kButtonWidth) delta = 1;
    // Shift makes a step of ten, and the clamps below catch the overshoot: a silver time of 5 with
    // Shift and minus becomes 1, not -5. A click beside the buttons leaves delta at 0.
    if (Shift()) delta *= 10;
    BeginEdit();
    switch (f.field) {
        case Field::Name:
            typingName_ = true;
            // Drops keys pressed before the click, which TypeName would otherwise add to the name.
            GameX.ClearKeyBuffer();
            status_ = "type the name; Enter ends";
            return true;  // the edit ends with the typing
        case Field::Format: doc_.SetMedal(!h.medal); break;
        case Field::Tileset: h.tileset = std::clamp(h.tileset + delta, 1, 5); break;
        case Field::Music: h.music = std::clamp(h.music + delta, 1, 14); break;
        case Field::TimeLimit: h.timeLimit = std::clamp(h.timeLimit + delta, 1, 32767); break;
        case Field::Silver: h.silver = std::clamp(h.silver + delta, 1, 32767); break;
        case Field::Gold: h.gold = std::clamp(h.gold + delta, 1, 32767); break;
        case Field::Platinum: h.platinum = std::clamp(h.platinum + delta, 1, 32767); break;
        case Field::Umbrella: h.umbrella = std::clamp(h.umbrella + delta, 0, 4); break;
    }
    EndEdit();
    return true;
}

}  // namespace editor
