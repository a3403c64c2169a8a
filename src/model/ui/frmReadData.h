// The reading window: what kind of data the file holds, the settings of the analysis and the
// file itself; "C&ontinue" initializes the model from it. A top-level window over the main
// window, reached from the initialization window.
#pragma once

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "model/read_data_form.h"
#include "model/ui/data_window.h"

namespace qv {

class frmInitialize;
class frmMain;

class frmReadData : public QWidget {
    Q_OBJECT
public:
    explicit frmReadData(frmInitialize& init);

    bool isLoaded() const { return loaded_; }
    // Shows the window, loading it first unless it is loaded.
    void open();
    // Closes the window and hands back to the main menu; the initialization window stays as
    // it is.
    void unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // Fills each box with its list, showing the value it starts with.
    void fillBoxes();
    // The layout of the data kind selected: the lines box and the party label of real data,
    // or of data without dureris and lines.
    void applyDataKindLayout();
    void cmdOpenData_Click();
    void cmdContinue_Click();
    void cmdBack_Click();
    void showAgain();

    frmInitialize& init_;
    frmMain& main_;
    DataWindowReset reset_;
    bool loaded_ = false;
    QRadioButton* optAnalRealData_;
    QRadioButton* optAnalSimData_;
    QRadioButton* optMisclassify_;
    QRadioButton* OptVariableMu_;
    QLabel* txtFileName_;
    QPushButton* cmdOpenData_;
    QComboBox* cboMaxHours_;
    QComboBox* cboDBL_;
    QComboBox* cboNinP_;
    QComboBox* cboNL_;
    QLabel* lblNinP_;
    QLabel* lblNL_;
    QPushButton* cmdBack_;
    QPushButton* cmdContinue_;
    QPushButton* cmdCancel_;
};

}  // namespace qv
