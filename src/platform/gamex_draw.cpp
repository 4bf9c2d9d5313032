// GameX's drawing and text members. Picture and text draws take the pending
// settings (source rectangle, angle, scale, flags, tint) and the target with them:
// afterwards all are back to their defaults and the target is the frame.
// Fills, clears and the blur act on the current target and leave it set.
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/backend.h"
#include "platform/draw_state.h"
#include "platform/software_renderer.h"

namespace {

// The pending settings and target, taken for one draw.
struct Taken {
    DrawSettings settings;
    ImageX* target;
    bool opaque;
    bool drawsPixels;
};

bool DrawsPixels() {
    const Backend* backend = GameX.GetBackend();
    return Drawing().drawsPixels && !(backend && !backend->DrawsPixels());
}

ImageX& Target() {
    DrawState& d = Drawing();
    return d.target ? *d.target : d.frame;
}

Taken Take() {
    DrawState& d = Drawing();
    Taken t{d.settings, &Target(), d.target == nullptr, DrawsPixels()};
    if (d.settingsPending) d.settings = DrawSettings{};
    d.settingsPending = false;
    d.target = nullptr;
    return t;
}

// What a picture or text draw does under the null renderer: it only uses up
// the pending settings and target. True when that is all there is to do.
bool DropWhenNull() {
    if (DrawsPixels()) return false;
    DrawState& d = Drawing();
    if (d.settingsPending) d.settings = DrawSettings{};
    d.settingsPending = false;
    d.target = nullptr;
    return true;
}

uint8_t Channel(int v) { return uint8_t(std::clamp(v, 0, 255)); }

uint32_t Colour(int r, int g, int b, int a) {
    return uint32_t{Channel(a)} << 24 | uint32_t{Channel(r)} << 16 | uint32_t{Channel(g)} << 8 | Channel(b);
}

// The source rectangle of a draw and its blend, from the settings.
render::Blit BlitFor(ImageX* image, const DrawSettings& s) {
    render::Blit b;
    b.source = image;
    if (s.hasSourceRect) {
        b.srcLeft = s.srcLeft;
        b.srcTop = s.srcTop;
        b.srcRight = s.srcRight;
        b.srcBottom = s.srcBottom;
    } else {
        b.srcRight = image->GetWidth();
        b.srcBottom = image->GetHeight();
    }
    b.angleDegrees = s.angle;
    b.mirrorX = (s.flags & DRAW_MIRROR) != 0;
    b.subpixel = (s.flags & DRAW_SUBPIXEL) != 0;
    b.blend = (s.flags & DRAW_BLEND_MASK) == DRAW_BLEND_ADD ? render::Blend::Add : render::Blend::Alpha;
    b.tintR = s.tintR;
    b.tintG = s.tintG;
    b.tintB = s.tintB;
    b.tintA = s.tintA;
    return b;
}

void Text(int x, int y, const std::string& text, int size, int r, int g, int b, int a, bool centred,
          bool outlined) {
    Taken t = Take();
    ImageFont& font = Drawing().font;
    if (!t.drawsPixels || !font.HasGlyphs()) return;
    if (centred) x = int(std::max<int64_t>(INT_MIN, int64_t(x) - GameX.TextWidth(text, size) / 2));
    font.Draw(*t.target, t.opaque, x, y, text, size, Channel(r), Channel(g), Channel(b), Channel(a), outlined);
}

}  // namespace

ImageX* GameXClass::Screen() { return &Drawing().frame; }

void GameXClass::DrawImage(ImageX* image, float x, float y) {
    if (DropWhenNull()) return;
    Taken t = Take();
    if (!t.drawsPixels || !image || image->IsEmpty()) return;
    render::Blit b = BlitFor(image, t.settings);
    double w = double(b.srcRight - b.srcLeft) * t.settings.scaleX;
    double h = double(b.srcBottom - b.srcTop) * t.settings.scaleY;
    // A negative scale turns the picture over on that axis.
    if (w < 0) b.mirrorX = !b.mirrorX;
    if (h < 0) b.mirrorY = true;
    w = std::fabs(w);
    h = std::fabs(h);
    const bool centred = (t.settings.flags & DRAW_CENTERED) != 0;
    b.left = centred ? x - w * 0.5 : x;
    b.top = centred ? y - h * 0.5 : y;
    b.width = w;
    b.height = h;
    render::Draw(*t.target, t.opaque, b);
}

void GameXClass::DrawImageScaled(ImageX* image, float x1, float y1, float x2, float y2) {
    if (DropWhenNull()) return;
    Taken t = Take();
    if (!t.drawsPixels || !image || image->IsEmpty()) return;
    render::Blit b = BlitFor(image, t.settings);
    // The rectangle places the picture: scale and centring do not apply.
    // Corners given right to left or bottom to top turn it over.
    if (x2 < x1) {
        std::swap(x1, x2);
        b.mirrorX = !b.mirrorX;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        b.mirrorY = true;
    }
    b.left = x1;
    b.top = y1;
    b.width = double(x2) - double(x1);
    b.height = double(y2) - double(y1);
    render::Draw(*t.target, t.opaque, b);
}

void GameXClass::FillRect(int x1, int y1, int x2, int y2, int r, int g, int b, int a) {
    if (!DrawsPixels()) return;
    DrawState& d = Drawing();
    render::Fill(Target(), d.target == nullptr, x1, y1, x2, y2, Colour(r, g, b, a));
}

void GameXClass::FillScreen(int r, int g, int b, int a) {
    if (!DrawsPixels()) return;
    ImageX& target = Target();
    render::Fill(target, Drawing().target == nullptr, 0, 0, target.GetWidth(), target.GetHeight(),
                 Colour(r, g, b, a));
}

void GameXClass::ClearScreen() {
    if (!DrawsPixels()) return;
    render::Clear(Target(), Drawing().target == nullptr);
}

void GameXClass::SetDrawTarget(ImageX* target) {
    DrawState& d = Drawing();
    d.target = (target == &d.frame) ? nullptr : target;
}

void GameXClass::BlurTarget(float amount) {
    if (!DrawsPixels()) return;
    render::Blur(Target(), amount);
}

void GameXClass::SetDrawSourceRect(int left, int top, int right, int bottom) {
    Drawing().settingsPending = true;
    DrawSettings& s = Drawing().settings;
    s.hasSourceRect = true;
    s.srcLeft = left;
    s.srcTop = top;
    s.srcRight = right;
    s.srcBottom = bottom;
}

void GameXClass::SetDrawAngle(float degrees) {
    Drawing().settingsPending = true;
    Drawing().settings.angle = degrees;
}

void GameXClass::SetDrawScale(float sx, float sy) {
    Drawing().settingsPending = true;
    DrawSettings& s = Drawing().settings;
    s.scaleX = sx;
    s.scaleY = sy;
}

void GameXClass::SetDrawFlags(uint32_t flags) {
    Drawing().settingsPending = true;
    Drawing().settings.flags = flags;
}

void GameXClass::SetDrawTint(int r, int g, int b, int a) {
    Drawing().settingsPending = true;
    DrawSettings& s = Drawing().settings;
    s.tintR = Channel(r);
    s.tintG = Channel(g);
    s.tintB = Channel(b);
    s.tintA = Channel(a);
}

bool GameXClass::DrawsPixels() const { return ::DrawsPixels(); }

void GameXClass::SetFontImage(ImageX* glyphs, int cellsAcross) { Drawing().font.SetSheet(glyphs, cellsAcross); }

void GameXClass::DrawText(int x, int y, const std::string& text, int size, int r, int g, int b, int a) {
    Text(x, y, text, size, r, g, b, a, false, false);
}

void GameXClass::DrawTextCentered(int x, int y, const std::string& text, int size, int r, int g, int b, int a) {
    Text(x, y, text, size, r, g, b, a, true, false);
}

void GameXClass::DrawOutlinedText(int x, int y, const std::string& text, int size, int r, int g, int b, int a) {
    Text(x, y, text, size, r, g, b, a, false, true);
}

void GameXClass::DrawOutlinedTextCentered(int x, int y, const std::string& text, int size, int r, int g, int b,
                                          int a) {
    Text(x, y, text, size, r, g, b, a, true, true);
}

int GameXClass::TextWidth(const std::string& text, int size) {
    const double width = Drawing().font.Width(text, size);
    return width < double(INT_MAX) ? int(std::lround(width)) : INT_MAX;
}
