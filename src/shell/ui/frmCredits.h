// "Thanks everyone": the acknowledgements.
#pragma once

#include "shell/ui/info_window.h"

namespace qv {

class frmCredits : public InfoWindow {
    Q_OBJECT
public:
    explicit frmCredits(QWidget* mainWindow);
    static const char* const kText;
};

}  // namespace qv
