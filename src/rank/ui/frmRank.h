// The ranking window: a child window of the main window in which the analyst collects
// competing models (from the algorithm data open in the program), ranks them by AICc or
// QAICc, averages their estimates and saves the ranking. While it is loaded, even hidden
// behind the editor or the priors windows, it holds the workspace's computation guard: the
// main menu stays away until the window closes.
#pragma once

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <optional>

#include "rank/rank_window.h"

namespace qv {

class frmMain;
class frmMenu;

class frmRank : public QWidget, public RankView {
    Q_OBJECT
public:
    explicit frmRank(frmMain& main);

    // The load: a fresh table shown, and the algorithm data that are open entered as model 1.
    void Form_Load();
    bool isLoaded() const { return loaded_; }
    QMdiSubWindow* subWindow() const { return sub_; }
    const RankForm& form() const { return form_; }

    // Shown again when the editor or the priors windows close, with the focus on "Calculate
    // model AICc".
    void showAgain();

    void setFormVisible(bool visible) override;

protected:
    // After a ranking, offers to save it; the user may stay when that save fails. Then the
    // main menu comes back with the "&Application" menu enabled.
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* addButton(const char* name, const char* caption, const char* toolTip, int row,
                           int widthTwips);
    void addInstruction(const char* text, int leftTwips, int topTwips);
    void buildGrid();
    // Shows the table and the window's controls as the handlers left them.
    void refresh();
    void showCell(int row, int column, const std::string& text, Qt::Alignment alignment);

    void cmdEditAlg_Click();
    void cmdBayesian_Click();
    void grdRank_DblClick(int row, int column);

    frmMain& main_;
    Workspace& ws_;
    Platform& platform_;
    RankForm form_;
    std::optional<ComputationGuard> guard_;
    bool loaded_ = false;
    int shift_ = 0;  // pixels the controls right of the buttons move over
    QMdiSubWindow* sub_ = nullptr;

    QPushButton* cmdLoadAlg_;
    QPushButton* cmdEditAlg_;
    QPushButton* cmdSaveAlg_;
    QPushButton* cmdBayesian_;
    QPushButton* cmdAICc_;
    QPushButton* cmdQAICc_;
    QPushButton* cmdRank_;
    QPushButton* cmdAverage_;
    QPushButton* cmdSaveRank_;
    QPushButton* cmdFinish_;
    QLineEdit* txtCHat_;
    QLabel* lblAverage_;
    QPlainTextEdit* txtAverage_;
    QTableWidget* grdRank_;
};

// The main window's one ranking window, made the first time it is asked for.
frmRank& rankWindow(frmMain& main);

// Shows the ranking window again after the editor or a priors window it gave way to.
void showRankAgain(frmMain& main);

// The main menu's "&Multi-model statistics": the menu unloaded, the "&Application" menu
// disabled and the ranking window loaded. The run windows stay open.
void cmdRank_Click(frmMenu& menu);

}  // namespace qv
