// The help viewer: a resizable window of its own whose text its caller supplies. Lines wrap
// only at a wide fixed width, so a wide help text scrolls sideways.
#pragma once

#include <QTextEdit>
#include <QWidget>
#include <string>

namespace qv {

class frmHelp : public QWidget {
    Q_OBJECT
public:
    frmHelp();
    QTextEdit* rtbHelp() const { return rtbHelp_; }
    // Shows `text` as plain text.
    void setHelpText(const std::string& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTextEdit* rtbHelp_;
};

}  // namespace qv
