// The Extras screen: the settings of settings.ini as rows, and pages that
// later additions open from it (lists of replays, custom levels). A row is
// one object; a page is a title and its rows. To add something, add a row
// to BuildExtrasPage (extras_rows.cpp), or return a page from a row's Choose.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gamex.h"
#include "screens/menu_focus.h"

struct ExtrasPage;

// What choosing a row leads to.
struct ExtrasChoice {
    int code = 0;                      // an action code for the shell, 0 for none
    std::unique_ptr<ExtrasPage> open;  // a page shown on top; Back returns from it
    int close = 0;                     // pages closed first (a question answered)
};

class ExtrasRow {
public:
    virtual ~ExtrasRow() = default;
    virtual std::string Label() const = 0;
    // Drawn at the row's right between arrows ("" draws no arrows).
    virtual std::string Value() const { return ""; }
    // One line under the list while the row is focused or hovered.
    virtual std::string Description() const { return ""; }
    // Left or Right (-1 or +1), or a click on an arrow.
    virtual void Step(int direction) { (void)direction; }
    // Whether Step changes the value: the arrows are drawn and answer clicks
    // only then (a list's entry shows a value it cannot step).
    virtual bool Steps() const { return true; }
    // Enter, A or a click on the row: by default the next value.
    virtual ExtrasChoice Choose() {
        Step(1);
        return {};
    }
};

struct ExtrasPage {
    std::string title;
    std::vector<std::unique_ptr<ExtrasRow>> rows;
    std::string emptyText;  // shown when there are no rows
    // Builds the rows again when the page shows after the one above it
    // closed (a list after one of its entries was deleted); may be empty.
    std::function<void(ExtrasPage&)> refresh;
    // The row that had the focus when a page was opened over this one: it
    // has it again when the player comes back.
    int focus = 0;
};

class Extras {
public:
    static constexpr int kVisibleRows = 8;

    // Shows the first page, built afresh (the settings as they stand now).
    void Open();
    // One tick: 0, ACTION_BACK when the first page is left, or a row's code.
    int Update();
    void Draw();
    // Shows `page` on top of the current one.
    void Push(std::unique_ptr<ExtrasPage> page);

    const ExtrasPage* Page() const { return pages_.empty() ? nullptr : pages_.back().get(); }
    int Depth() const { return static_cast<int>(pages_.size()); }
    const MenuFocus& Focus() const { return focus_; }

    // Where things are drawn, for the tests and the hit boxes.
    static MenuBox RowBox(int visibleIndex);
    static MenuBox BackBox();

private:
    void Layout();
    int Choose(int row);
    void Back();
    void Close(int pages);
    void RestoreFocus();
    int RowCount() const;

    std::vector<std::unique_ptr<ExtrasPage>> pages_;
    MenuFocus focus_;
    int scroll_ = 0;  // first row shown
};

// The first page: every setting, then what later additions put there.
std::unique_ptr<ExtrasPage> BuildExtrasPage();
