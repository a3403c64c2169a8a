/*
 * Shows the program's message, input and file dialogs with Qt widgets and lets window events be
 * handled during long work. Each dialog blocks until it is closed, takes its owner window from
 * over(), and has its outcome turned back into plain strings or vb codes. The event loop's methods
 * share one elapsed timer, so events handled in a wait also postpone the next yield.
 */
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace qv {

namespace {
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

double pixelsPerTwip() {
    double dpi = 96.0;
    if (auto* s = QGuiApplication::primaryScreen()) dpi = s->logicalDotsPerInch();
    return dpi / 1440.0;
}

// Adding 0.5 before the cast rounds lengths from 0 up to the nearest pixel: at 96 dots per inch
// 100 twips are 6.67 pixels, and 7.17 is cut to 7.
int twipsToPixels(int twips) {
    return static_cast<int>(twips * pixelsPerTwip() + 0.5);
}

// parent_ is a QPointer, so a main window already destroyed reads as null here.
QWidget* QtDialogs::over() const {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : parent_.data();
}

int QtDialogs::msgBox(const std::string& text, int style, const std::string& title) {
    QMessageBox box(over());
    box.setWindowTitle(qs(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(qs(text));
    // Icon, buttons and default button sit in separate bits of style. The icon is one number
    // spread over three bits, so the masked value is compared whole.
    switch (style & 112) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    QList<QMessageBox::StandardButton> buttons;
    switch (style & 7) {
        case vbOKCancel: buttons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
        case vbYesNoCancel:
            buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
            break;
        case vbYesNo: buttons = {QMessageBox::Yes, QMessageBox::No}; break;
        default: buttons = {QMessageBox::Ok}; break;
    }
    for (auto b : buttons) box.addButton(b);
    // The default button counts from 0: 256 in style gives 1, the second button. A number past the
    // list leaves the choice to Qt.
    int def = (style & 768) / 256;
    if (def < buttons.size()) box.setDefaultButton(buttons[def]);
    // Pressing Escape counts as the last button: Cancel where there is one, else No or the lone
    // OK.
    box.setEscapeButton(buttons.back());
    switch (box.exec()) {
        case QMessageBox::Yes: return vbYes;
        case QMessageBox::No: return vbNo;
        case QMessageBox::Cancel: return vbCancel;
        default: return (style & 7) == vbOKOnly ? vbOK : (box.clickedButton() ? vbOK : vbCancel);
    }
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultAnswer, int xTwips, int yTwips) {
    QInputDialog dlg(over());
    dlg.setWindowTitle(qs(title));
    dlg.setLabelText(qs(prompt));
    dlg.setTextValue(qs(defaultAnswer));
    if (xTwips >= 0 && yTwips >= 0) dlg.move(twipsToPixels(xTwips), twipsToPixels(yTwips));
    // Cancelling returns the same empty string as accepting an empty answer.
    if (dlg.exec() != QDialog::Accepted) return {};
    return dlg.textValue().toStdString();
}

QStringList qtFilters(const std::string& filter, int filterIndex, QString* selected) {
    QStringList parts = qs(filter).split('|');
    QStringList out;
    // Descriptions and patterns alternate; the bound i + 1 drops a last part without a partner,
    // such as the empty one after a closing '|'.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        pattern.replace(';', ' ');
        desc.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        // Qt filters by the text in parentheses, so the pattern replaces the description from its
        // first parenthesis on: "Data (*.a)" with "*.a;*.b" becomes "Data (*.a *.b)".
        if (!desc.contains('('))
            desc += QStringLiteral(" (") + pattern + QStringLiteral(")");
        else
            desc =
                desc.left(desc.indexOf('(')) + QStringLiteral("(") + pattern + QStringLiteral(")");
        out << desc;
    }
    // filterIndex counts from 1; outside the list *selected keeps its value.
    if (selected && filterIndex >= 1 && filterIndex <= out.size()) *selected = out[filterIndex - 1];
    return out;
}

static std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogRequest& r,
                                                QFileDialog::AcceptMode mode) {
    QFileDialog dlg(parent, qs(r.title));
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    QString selected;
    dlg.setNameFilters(qtFilters(r.filter, r.filterIndex, &selected));
    if (!selected.isEmpty()) dlg.selectNameFilter(selected);
    if (!r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.fileName.empty()) dlg.selectFile(qs(r.fileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first().toStdString();
}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest& request) {
    return runFileDialog(over(), request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest& request) {
    return runFileDialog(over(), request, QFileDialog::AcceptSave);
}

QtEventLoop::QtEventLoop() {
    sinceLast_.start();
}

bool QtEventLoop::due() const {
    return sinceLast_.elapsed() >= 20;
}

void QtEventLoop::yield() {
    // Within 20 ms of the last handling this returns at once, so a tight loop can call it cheaply.
    // Event handlers run before yield returns.
    if (!due()) return;
    QApplication::processEvents();
    sinceLast_.restart();
}

void QtEventLoop::waitUntil(const std::function<bool()>& done) {
    // Sleeps in the event loop; the timer wakes it now and then to look at the flag again.
    QEventLoop loop;
    QTimer wake;
    wake.start(50);
    // The condition is tested before the first sleep, so one already met returns without waiting.
    while (!done()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        sinceLast_.restart();
    }
}

void QtBeeper::beep() {
    QApplication::beep();
}

}  // namespace qv
