/*
 * Supplies what the data windows share: placing a window over another, building the pair of
 * model-form options, and clearing the windows away to return to the main menu. DataWindowReset
 * reaches the main window through the frmInitialize it was given, and hands out a do-nothing menu
 * while no real one exists, so callers need no null check.
 */
#include "model/ui/data_window.h"

#include <QVBoxLayout>

#include "model/ui/frmInitialize.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"

namespace qv {

namespace {

// The main menu is not loaded: its loading sets the same buttons from the workflow state.
class MenuNotLoaded : public MenuView {
public:
    void setButtonEnabled(MenuButton, bool) override {}
    void setButtonText(MenuButton, const std::string&, const std::string&) override {}
    void focusButton(MenuButton) override {}
    void setMenuVisible(bool) override {}
};

}  // namespace

void showCentred(QWidget* window, const QWidget& over) {
    const QRect area = over.frameGeometry();
    // The size is read before the window is shown, so it should already be set. Over a centre of
    // (500, 400), a 300 by 200 window goes to (350, 300).
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    window->show();
    window->raise();
    window->activateWindow();
}

QRadioButton* optionButton(QWidget* parent, const char* name, const char* caption,
                           const char* toolTip) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(toolTip));
    return b;
}

// Both buttons are children of the frame, which makes them mutually exclusive in Qt. Neither is
// checked here, and placing the frame in a layout is left to the caller.
ModelFormChoice modelFormChoice(QWidget* parent) {
    ModelFormChoice c;
    c.frame = new QGroupBox("Assumptions concerning the number of dureris on a boat-trip", parent);
    c.frame->setObjectName("Fm_model_assumes");
    auto* forms = new QVBoxLayout(c.frame);
    c.optMisclassify = optionButton(
        c.frame, "optMisclassify",
        "Data collectors can mis-classify the number of licensed dureris on board",
        "Choose this option if you're analyzing real data or you're analyzing simulated data and "
        "your assumptions are no mis-classifications and a constant catch rate");
    c.OptVariableMu = optionButton(
        c.frame, "OptVariableMu",
        "Catch rates differ according to the number of licensed dureris on board",
        "Choose this option if you're analyzing simulated data or real data lacking info on the "
        "number of dureris and angling lines");
    forms->addWidget(c.optMisclassify);
    forms->addWidget(c.OptVariableMu);
    return c;
}

DataWindowReset::DataWindowReset(frmInitialize& init, std::function<void()> unloadWindow)
    : init_(init), unloadWindow_(std::move(unloadWindow)) {}

void DataWindowReset::unloadDataWindows() {
    // The callback is called untested, so an empty one would throw before init_ is unloaded.
    unloadWindow_();
    init_.unload();
}

void DataWindowReset::showMainMenu() {
    init_.mainWindow().showMenu();
}

MenuView& DataWindowReset::mainMenu() {
    static MenuNotLoaded notLoaded;
    if (frmMenu* menu = init_.mainWindow().menu()) return *menu;
    return notLoaded;
}

}  // namespace qv
