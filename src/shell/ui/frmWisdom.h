// "Patience and wisdom lead to satisfying results": advice on starting values.
#pragma once

#include "shell/ui/info_window.h"

namespace qv {

class frmWisdom : public InfoWindow {
    Q_OBJECT
public:
    explicit frmWisdom(QWidget* mainWindow);
    static const char* const kText;
};

}  // namespace qv
