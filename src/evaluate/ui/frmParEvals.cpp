/*
 * Shows the chooser that starts a maximum-likelihood or a Bayesian profile and links those
 * calculations to the windows they use. cmdParEstimate_Click opens it; a click on either profile
 * button closes it, disables the "&Application" menu, runs the calculation to its end inside the
 * click handler and enables the menu again. The calculations see the windows only through
 * WindowsOfProfile and WindowsOfPosterior, made anew for each run, which also remember whether the
 * run has shown its table. loaded_ tells whether the chooser is open and keeps its closing actions
 * from running twice.
 */
#include "evaluate/ui/frmParEvals.h"

#include <QLabel>

#include "evaluate/bayes.h"
#include "evaluate/max_like.h"
#include "evaluate/ui/profile_table_windows.h"
#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "platform/qt/qt_platform.h"
#include "plots/ui/frmBivarPlot.h"
#include "plots/ui/frmDistPlot.h"
#include "shell/ui/child_window.h"
#include "shell/ui/fit_to_font.h"
#include "shell/ui/frmAlgo.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/run_command.h"

namespace qv {

namespace {

// Left, top, width and height are converted one by one, so callers can give the whole layout in
// twips whatever the screen's resolution.
void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                   twipsToPixels(height));
}

// The style hint steers Qt to another sans-serif face where the named family is not installed. The
// size needs setPointSizeF, as setPointSize takes whole points only.
QFont sansSerif() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    return font;
}

// The text is set as plain text, so Qt does not look for markup in it. The colour goes into the
// label's own palette, a copy, so other widgets keep theirs.
QLabel* note(QWidget* parent, const char* name, const char* text, QColor colour, QFont font) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QFont serifItalic() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(12);
    font.setItalic(true);
    return font;
}

// The buttons share left edge and size. Tops of 540, 1380 and 2220 twips with a height of 735
// leave 105 twips between them.
QPushButton* choice(QWidget* parent, const char* name, const char* caption, int top) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    placeTwips(b, 720, top, 5235, 735);
    return b;
}

// The profile's view of the windows: the minimizers' windows, the editor, the interrupt menu,
// the plots and the table window of the main window.
class WindowsOfProfile : public MaxLikeView {
public:
    explicit WindowsOfProfile(frmMain& main) : main_(main) {}
    SimplexView& simplexView() override { return simplexWindow(main_); }
    MarquardtView& marquardtView() override { return marquardtWindow(main_); }
    void showEditor() override { Show_AlgEditor(main_); }
    void setMLInterruptVisible(bool visible) override { main_.setMLInterruptVisible(visible); }
    void showDistPlots(const ProfileStats& stats) override { Show_DistPlots(main_, stats); }
    void showMaxLikeData(const ProfileStats& stats) override {
        Show_MaxLike_Data(main_, stats);
        // Set once the table has been shown, so that a later showMenu() of the same run lifts the
        // table above the menu again.
        tableShown_ = true;
    }
    void closeMaxLikeData() override { Close_MaxLike_Data(main_); }
    // The main menu comes back below the table of this run, which holds its save button.
    void showMenu() override {
        main_.showMenu();
        if (tableShown_) maxLikeWindow(main_).showWindow();
    }

private:
    frmMain& main_;
    // Starts as false for each run: a table still open from an earlier run is not brought forward
    // by this one.
    bool tableShown_ = false;
};

// The posterior's view of the windows: the editor, the menus of the main window, the plots and
// the table window.
class WindowsOfPosterior : public BayesView {
public:
    explicit WindowsOfPosterior(frmMain& main) : main_(main) {}
    void showEditor() override { Show_AlgEditor(main_); }
    void setBayesianInterruptVisible(bool visible) override {
        main_.setBayesianInterruptVisible(visible);
    }
    void setOtherMenusVisible(bool visible) override { main_.setOtherMenusVisible(visible); }
    void hideMenu() override { main_.hideMenu(); }
    // The main menu comes back below the table of this run.
    void showMenu() override {
        // The order matters: the table is shown after the menu so that it ends up in front.
        // Without a table from this run only the menu appears.
        main_.showMenu();
        if (tableShown_) bayesianWindow(main_).showWindow();
    }
    void showDistPlots(const ProfileStats& stats) override { Show_DistPlots(main_, stats); }
    void showBivarPlot(const BivarGrid& grid) override { Draw_BivarPlot(main_, grid); }
    void showPosteriorData(const ProfileStats& stats) override {
        Show_Posterior_Data(main_, stats);
        tableShown_ = true;
    }
    // The flag is left alone here, so a showMenu() after a table was both shown and closed within
    // one run would show its window again.
    void closePosteriorData() override { Close_Posterior_Data(main_); }

private:
    frmMain& main_;
    bool tableShown_ = false;
};

}  // namespace

// The font is set before the children are made and is inherited by the buttons and the first
// label; the notes get fonts of their own. The object name is the key for parEvalsWindow().
frmParEvals::frmParEvals(frmMain& main) : main_(main) {
    setObjectName("frmParEvals");
    setFont(sansSerif());
    auto* lblChoice = new QLabel("For any free parameter you have the choice to generate:", this);
    lblChoice->setObjectName("lblChoice");
    placeTwips(lblChoice, 240, 120, 5175, 255);
    cmdML_ = choice(this, "cmdML", "&Maximium likelihood (ML) confidence distributions", 540);
    cmdBP_ = choice(this, "cmdBP", "&Bayesian posterior (BP) distributions", 1380);
    cmdCancel_ = choice(this, "cmdCancel", "&Cancel", 2220);

    QLabel* lblNote3 = note(this, "lblNote3",
                            "These routines can automatically edit your algorithm file so take "
                            "care not to inadvertently save these edits",
                            Qt::blue, serifItalic());
    lblNote3->setAlignment(Qt::AlignCenter);
    placeTwips(lblNote3, 600, 3120, 5475, 615);
    QLabel* lblNote4 =
        note(this, "lblNote4", "Only the lowest ordinal linked parameter can be evaluated",
             Qt::blue, serifItalic());
    placeTwips(lblNote4, 540, 3840, 5775, 255);
    QFont bold = sansSerif();
    bold.setBold(true);
    QLabel* lblNote1 = note(this, "lblNote1",
                            "Results are valid only if the objective function is the Sum of "
                            "Squares or the -ln[L]",
                            Qt::red, bold);
    lblNote1->setAlignment(Qt::AlignCenter);
    placeTwips(lblNote1, 900, 4260, 4815, 555);

    connect(cmdML_, &QPushButton::clicked, this, [this] { cmdML_Click(); });
    connect(cmdBP_, &QPushButton::clicked, this, [this] { cmdBP_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The flags leave out the minimize and maximize buttons, so the window can be moved or closed
    // but not reduced.
    sub_ = addChildWindow(
        main.mdi(), this, "Evaluation of estimates",
        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// loaded_ is set before the window appears, because unload() and closeEvent() do nothing while it
// is false. The window goes back to the same place at each load, even if the user had moved it.
void frmParEvals::Form_Load() {
    loaded_ = true;
    placeChildWindow(sub_, 3000, 1200, 6660, 4965);
    showChildWindow(main_.mdi(), sub_);
    sub_->setFixedSize(sub_->size() + fitToFont(this, sub_->contentsRect().size()));
    main_.setApplicationMenuEnabled(true);
}

void frmParEvals::unload() {
    if (loaded_) sub_->close();
}

// The event is accepted in either case, but the closing actions run only for a loaded window.
// loaded_ is cleared before them, so a second close event finds nothing left to do.
void frmParEvals::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!loaded_) return;
    loaded_ = false;
    sub_->hide();
    main_.setApplicationMenuEnabled(true);
}

void frmParEvals::cmdML_Click() {
    Workspace& ws = main_.ws();
    // A minimization started through the "&Application" menu may be running meanwhile.
    if (ws.computationRunning()) return;
    // Closing comes before disabling the menu: closeEvent() enables the "&Application" menu, and
    // in the opposite order it would be usable during the run.
    unload();
    main_.setApplicationMenuEnabled(false);
    Platform& platform = main_.platform();
    // The view and the objective are locals and end with this function. That fits because
    // Evaluate_MaxLike does its work before it returns; nothing may keep a reference to them
    // afterwards.
    WindowsOfProfile view(main_);
    const MarquardtObjective objective = modelObjective(ws, platform);
    MaxLikeRun run{ws, platform, view, objective};
    Evaluate_MaxLike(run);
    main_.setApplicationMenuEnabled(true);
}

// Same order of steps as cmdML_Click(), with the same refusal while a computation runs. The
// posterior is given only a function that yields objective values, whereas the profile's objective
// also carries derivatives for the Marquardt minimizer.
void frmParEvals::cmdBP_Click() {
    Workspace& ws = main_.ws();
    if (ws.computationRunning()) return;
    unload();
    main_.setApplicationMenuEnabled(false);
    Platform& platform = main_.platform();
    WindowsOfPosterior view(main_);
    const ObjectiveFn objective = programObjective(ws, platform);
    BayesRun run{ws, platform, view, objective};
    Evaluate_Bayesian(run);
    main_.setApplicationMenuEnabled(true);
}

// The main menu is shown here because no run follows that would do it. After the other two buttons
// that is left to the run's view.
void frmParEvals::cmdCancel_Click() {
    unload();
    main_.showMenu();
    main_.setApplicationMenuEnabled(true);
}

frmParEvals& parEvalsWindow(frmMain& main) {
    if (auto* w = main.findChild<frmParEvals*>("frmParEvals")) return *w;
    return *new frmParEvals(main);
}

void cmdParEstimate_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    giveWayToRun(menu);
    // Cleared before the chooser opens, so a profile started from it does not begin with the flag
    // left on by an earlier use.
    main.ws().priors.PriorProfileOn = false;
    parEvalsWindow(main).Form_Load();
}

}  // namespace qv
