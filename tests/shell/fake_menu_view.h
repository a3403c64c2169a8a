// A main menu without a window: remembers what the computations did to its buttons; and the
// initialization windows where none is open.
#pragma once

#include <map>
#include <string>

#include "model/model_reset.h"
#include "shell/main_menu.h"

namespace qv::test {

class FakeMenuView : public MenuView {
public:
    std::map<MenuButton, bool> enabled;
    std::map<MenuButton, std::string> caption, toolTip;
    MenuButton focused = MenuButton::Quit;
    bool visible = true;
    int hides = 0;

    void setButtonEnabled(MenuButton b, bool on) override { enabled[b] = on; }
    void setButtonText(MenuButton b, const std::string& c, const std::string& t) override {
        caption[b] = c;
        toolTip[b] = t;
    }
    void focusButton(MenuButton b) override { focused = b; }
    void setMenuVisible(bool v) override {
        visible = v;
        if (!v) ++hides;
    }
    // The buttons enabled, as a string of 13 flags in menu order ("1100000000001").
    std::string state() const {
        std::string s;
        for (int i = 0; i < kMenuButtonCount; ++i) {
            auto it = enabled.find(static_cast<MenuButton>(i));
            s += it == enabled.end() ? '?' : (it->second ? '1' : '0');
        }
        return s;
    }
};

// The initialization windows as the model's reset meets them where no window is open: there
// is nothing to close, and the main menu it sets is a FakeMenuView.
struct NoWindows : ResetWindows {
    FakeMenuView menu;
    void unloadDataWindows() override {}
    void showMainMenu() override {}
    MenuView& mainMenu() override { return menu; }
};

}  // namespace qv::test
