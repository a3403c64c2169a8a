// "Default names and values etc.": the program's defaults and what some odd-looking numbers
// mean.
#pragma once

#include "shell/ui/info_window.h"

namespace qv {

class frmDefaults : public InfoWindow {
    Q_OBJECT
public:
    explicit frmDefaults(QWidget* mainWindow);
    static const char* const kText;
};

}  // namespace qv
