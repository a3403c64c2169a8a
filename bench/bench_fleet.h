// What the benchmarks of the Tidemoor model share: the model initialized from the fleet of
// 400 boat-trips in form "M" (three dureris, bag limit 4, trips of at most 8 hours). A
// benchmark whose data cannot be read, or that meets a dialog nobody scripted, measures
// nothing: it ends the program instead.
#pragma once

#include <cstdlib>
#include <iostream>
#include <string>

#include "shell/fake_menu_view.h"
#include "support/scripted_platform.h"
#include "support/tidemoor_fleet.h"

namespace qv::bench {

inline void readFleetOrExit(Workspace& ws, Platform& platform) {
    test::NoWindows windows;
    if (test::readFleet(ws, platform, 400, windows) != ContinueOutcome::Initialized) {
        std::cerr << "the fleet could not be read\n";
        std::exit(1);
    }
}

// A workspace initialized from the fleet, on a scripted platform.
struct Tidemoor {
    test::ScriptedPlatform sp;
    Workspace ws;

    Tidemoor() {
        sp.dialogs.fail = [](const std::string& what) {
            std::cerr << what << "\n";
            std::exit(1);
        };
        readFleetOrExit(ws, sp.platform);
    }
};

}  // namespace qv::bench
