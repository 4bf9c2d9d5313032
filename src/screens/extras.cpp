/*
 * Runs a stack of menu pages, with the last one on the screen. Update reads keys, pad and mouse
 * and hands them to the focused or clicked row, whose choice may close pages, open a new one or
 * return a code to the caller. Layout ties it together: it scrolls the focus into view and gives
 * focus_ one box for each row plus a last one for Back, so an index equal to the row count means
 * Back throughout. It has to run after a change of page, rows or focus, before the boxes are used.
 */
#include "screens/extras.h"

#include <algorithm>

#include "common/action_codes.h"
#include "common/menu_events.h"
#include "common/shared_resources.h"
#include "common/text_fit.h"

namespace {

constexpr int kPanelLeft = 112, kPanelTop = 84, kPanelRight = 912, kPanelBottom = 684;
constexpr int kFirstRowY = 176, kRowStep = 46;
constexpr int kLabelX = 160;
constexpr int kValueCentre = 730;
constexpr int kArrowHalfSpan = 130;  // from the value's centre to each arrow
constexpr int kDescriptionY = 560;
constexpr MenuBox kBack = {432, 616, 592, 660};
// Its right and bottom edges lie before its left and top, so no point is inside. Rows scrolled out
// of view get it and keep their index.
constexpr MenuBox kHidden = {-10, -10, -20, -20};

bool Pressed(int key, int pad) { return GameX.IsKeyPressed(key) || GameX.IsPadPressed(pad); }

}  // namespace

// Takes the place on the screen, not the row's index: place 2 has its text at y 268 and its box
// from 260 to 302, 4 pixels short of the next.
MenuBox Extras::RowBox(int visibleIndex) {
    const int y = kFirstRowY + kRowStep * visibleIndex;
    return {140, y - 8, 884, y + 34};
}

MenuBox Extras::BackBox() { return kBack; }

void Extras::Open() {
    pages_.clear();
    pages_.push_back(BuildExtrasPage());
    scroll_ = 0;
    // Left and right must not move the focus, because Update uses them to change the row's value.
    focus_.SetLeftRightMove(false);
    focus_.SetFocus(0);
    focus_.Reset();
    Layout();
}

void Extras::Push(std::unique_ptr<ExtrasPage> page) {
    if (!page) return;
    // Saved on the page being covered, so that RestoreFocus can return to it.
    if (!pages_.empty()) pages_.back()->focus = focus_.FocusIndex();
    pages_.push_back(std::move(page));
    scroll_ = 0;
    focus_.SetFocus(0);
    Layout();
}

int Extras::RowCount() const { return Page() ? static_cast<int>(Page()->rows.size()) : 0; }

void Extras::Layout() {
    const int count = RowCount();
    const int focus = focus_.FocusIndex();
    // With the focus on Back the list stays where it is. If kVisibleRows were 8, focus 10 would
    // scroll to 3, making it the last row in view.
    if (focus < count) {
        if (focus < scroll_) scroll_ = focus;
        if (focus >= scroll_ + kVisibleRows) scroll_ = focus - kVisibleRows + 1;
    }
    scroll_ = std::clamp(scroll_, 0, std::max(0, count - kVisibleRows));
    std::vector<MenuBox> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back(i >= scroll_ && i < scroll_ + kVisibleRows ? RowBox(i - scroll_) : kHidden);
    boxes.push_back(kBack);
    focus_.SetBoxes(std::move(boxes));
}

// The first page is not removed here. Update tests for it before the call, since afterwards the
// size no longer tells whether a page was closed.
void Extras::Back() {
    ReportMenuEvent(MenuEvent::Back);
    if (pages_.size() > 1) {
        pages_.pop_back();
        RestoreFocus();
    }
    Layout();
}

int Extras::Choose(int row) {
    // The choice is held by value because Close may destroy the page and the row it came from.
    // Closing comes before opening, so the new page lies on the one that remains.
    ExtrasChoice choice = Page()->rows[static_cast<size_t>(row)]->Choose();
    if (choice.close > 0) Close(choice.close);
    if (choice.open) Push(std::move(choice.open));
    return choice.code;
}

// Stops at the first page, however many are asked for. The refresh runs before the focus is
// restored, so the index is fitted to the new rows.
void Extras::Close(int pages) {
    for (int i = 0; i < pages && pages_.size() > 1; ++i) pages_.pop_back();
    ExtrasPage& page = *pages_.back();
    if (page.refresh) page.refresh(page);
    RestoreFocus();
    Layout();
}

// Back on a page: its row that had the focus (the one after it when a
// deleted run has left the list), or the last one.
void Extras::RestoreFocus() {
    scroll_ = 0;
    Layout();  // this page's boxes first: the focus is kept within them
    const int rows = RowCount();
    // A saved focus of 4 on a page that now has 4 rows becomes 3. On an empty page 0 is the Back
    // button. The caller's Layout then scrolls to it.
    focus_.SetFocus(rows > 0 ? std::min(Page()->focus, rows - 1) : 0);
}

int Extras::Update() {
    if (pages_.empty()) return ACTION_BACK;
    Layout();
    const int count = RowCount();
    const MenuFocus::Step step = focus_.Update();
    // The second call follows a focus that has just moved and sets the boxes that the mouse test
    // below relies on.
    Layout();
    const int focus = focus_.FocusIndex();
    if (step == MenuFocus::Step::Back) {
        const bool first = pages_.size() == 1;
        Back();
        return first ? ACTION_BACK : 0;
    }
    if (step == MenuFocus::Step::Activate) {
        if (focus >= count) {
            const bool first = pages_.size() == 1;
            Back();
            return first ? ACTION_BACK : 0;
        }
        return Choose(focus);
    }
    const int direction = Pressed(KEY_LEFT, PAD_DPAD_LEFT) ? -1 : Pressed(KEY_RIGHT, PAD_DPAD_RIGHT) ? 1 : 0;
    // Step is called on rows without arrows too; they have to accept it and do nothing.
    if (direction != 0 && focus < count) {
        focus_.ShowRing();
        Page()->rows[static_cast<size_t>(focus)]->Step(direction);
        ReportMenuEvent(MenuEvent::Activate);
        return 0;
    }
    if (!GameX.IsMouseClicked()) return 0;
    const int x = GameX.GetMouseX(), y = GameX.GetMouseY();
    // The index is the row's own even in a scrolled list, as hidden rows keep their boxes.
    const int hit = focus_.BoxAt(x, y);
    if (hit < 0) return 0;
    focus_.FocusFromClick(hit);
    if (hit >= count) {
        const bool first = pages_.size() == 1;
        Back();
        return first ? ACTION_BACK : 0;
    }
    ReportMenuEvent(MenuEvent::Activate);
    ExtrasRow& row = *Page()->rows[static_cast<size_t>(hit)];
    // The left arrow is centred at 730 - 130 = 600 and takes clicks from 576 up to 624. A click
    // elsewhere on the row, the right arrow included, goes to Choose.
    if (row.Steps() && !row.Value().empty() && x >= kValueCentre - kArrowHalfSpan - 24 &&
        x < kValueCentre - kArrowHalfSpan + 24) {
        row.Step(-1);
        return 0;
    }
    return Choose(hit);
}

void Extras::Draw() {
    GameX.FillScreen(10, 22, 44, 255);
    GameX.FillRect(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, 170, 215, 245, 255);
    GameX.FillRect(kPanelLeft + 4, kPanelTop + 4, kPanelRight - 4, kPanelBottom - 4, 30, 62, 104, 255);
    const ExtrasPage* page = Page();
    if (page == nullptr) return;
    GameX.DrawOutlinedTextCentered(512, 100, page->title, 48, 220, 240, 255);
    const int count = RowCount();
    if (count == 0) GameX.DrawTextCentered(512, kFirstRowY + kRowStep, page->emptyText, 24, 170, 215, 245);
    focus_.Draw();
    // Uses the scroll_ left by the last Layout, and the same y as RowBox, so text and click areas
    // agree.
    for (int i = scroll_; i < count && i < scroll_ + kVisibleRows; ++i) {
        const ExtrasRow& row = *page->rows[static_cast<size_t>(i)];
        const int y = kFirstRowY + kRowStep * (i - scroll_);
        GameX.DrawText(kLabelX, y, row.Label(), 24, 255, 255, 255);
        const std::string value = row.Value();
        if (value.empty()) continue;
        GameX.DrawTextCentered(kValueCentre, y, value, 24, 255, 230, 140);
        if (!row.Steps()) continue;
        GameX.DrawTextCentered(kValueCentre - kArrowHalfSpan, y, "<", 24, 170, 215, 245);
        GameX.DrawTextCentered(kValueCentre + kArrowHalfSpan, y, ">", 24, 170, 215, 245);
    }
    // Both at the right, over the values: centred, "more above" ran into the page's title.
    constexpr int kMoreX = 812;
    if (scroll_ > 0) GameX.DrawTextCentered(kMoreX, kFirstRowY - 30, "more above", 16, 170, 215, 245);
    if (scroll_ + kVisibleRows < count)
        GameX.DrawTextCentered(kMoreX, kFirstRowY + kRowStep * kVisibleRows - 8, "more below", 16, 170, 215, 245);
    // The focus wins over the mouse; the test against count leaves Back without a description.
    int shown = focus_.Focused() >= 0 ? focus_.Focused() : focus_.Hovered();
    if (shown >= 0 && shown < count) {
        const std::string text = page->rows[static_cast<size_t>(shown)]->Description();
        GameX.DrawTextCentered(512, kDescriptionY, text, FitTextSize(text, 24, kPanelRight - kPanelLeft - 24), 170, 215,
                               245);
    }
    const int backIndex = count;
    DrawPlateButton(kBack, "Back", focus_.Hovered() == backIndex || focus_.Focused() == backIndex);
    DrawCursor();
}
