/*
 * Builds the window of the bivariate density plot, has a grid drawn on it and keeps it open until
 * it closes. The constructor lays out the graph, its axes and labels, and a legend box with
 * captions beside it. plot() then hands the graph and legend surfaces to the drawing code, which
 * fills labels_, and showLabels copies those texts into the widgets. The free function at the end
 * runs this sequence on a window that lives on the stack, and closeEvent raises the flag that
 * marks the window closed.
 */
#include "plots/ui/frmBivarPlot.h"

#include <QGroupBox>
#include <QPainter>

#include "evaluate/bayes_state.h"
#include "platform/qt/qt_platform.h"
#include "plots/plot_frame.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/owned_window.h"
#include "shell/window_wait.h"

namespace qv {

namespace {

// The text format is fixed to plain, so a caption holding a character such as < is shown as
// written and not taken for rich text. The parent owns the label.
QLabel* plainLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->move(twipsToPixels(left), twipsToPixels(top));
    return l;
}

// Turns CR LF into the single LF at which a QLabel breaks lines and drops any CR left over:
// "a\r\nb\r" becomes "a", a line break and "b".
QString captionText(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.remove(QLatin1Char('\r'));
    return text;
}

QFont windowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    return font;
}

}  // namespace

LegendCaptions::LegendCaptions(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("lblLegend"));
}

// Keeps the caption unchanged for text() and splits a copy for painting. An empty caption gives
// one empty part, which paints nothing visible.
void LegendCaptions::setText(const std::string& caption) {
    text_ = QString::fromStdString(caption);
    parts_ = text_.split(QStringLiteral("\r\n\n"));
    update();
}

// Each part is centred vertically in its seventh of the height: at 140 pixels a band is 20 high
// and part 2 (counting from 0) starts at 40. The band height stays fractional, so rounding does
// not add up down the legend. Parts after the seventh are not drawn.
void LegendCaptions::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double band = height() / 7.0;
    for (int k = 0; k < parts_.size() && k < 7; ++k) {
        const QRectF r(0, k * band, width(), band);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, parts_[k]);
    }
}

frmBivarPlot::frmBivarPlot(frmMain& main)
    : QDialog(&main, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint), main_(main) {
    setFont(windowFont());
    // The system's tooltip background, pale yellow.
    Graph_ = new PlotGraph(9015, 7335, {255, 255, 225}, this);
    cmdDone_ = new QPushButton(QStringLiteral("&Done"), this);
    setObjectName(QStringLiteral("frmBivarPlot"));
    setWindowTitle(QStringLiteral("Bivariate pdf plot"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twipsToPixels(11340), twipsToPixels(7620));
    Graph_->move(twipsToPixels(2040), 0);
    PlotImage& g = Graph_->surface();
    g.addAxis({720, 480, 720, 6720});    // Line1
    g.addAxis({720, 6720, 8640, 6720});  // Xaxis
    Add_BivarPlotLabels(g);

    auto* Legend = new QGroupBox(QStringLiteral("SE's"), this);
    Legend->setObjectName(QStringLiteral("Legend"));
    Legend->setGeometry(twipsToPixels(60), twipsToPixels(60), twipsToPixels(1920),
                        twipsToPixels(4560));
    plainLabel(Legend, "lblHighDensity", QStringLiteral("High Density"), 120, 300);
    // The captions stand beside the bands they name, as high as the legend box.
    lblLegend_ = new LegendCaptions(Legend);
    lblLegend_->setGeometry(twipsToPixels(120), twipsToPixels(600), twipsToPixels(660),
                            twipsToPixels(2775));
    // Top 600 and height 2775 repeat those of the captions, so the sevenths of both line up;
    // change them together. The box starts at 780, where the captions end (120 + 660).
    LegendBox_ = new PlotGraph(735, 2775, {255, 255, 255}, Legend);
    LegendBox_->setObjectName(QStringLiteral("LegendBox"));
    LegendBox_->move(twipsToPixels(780), twipsToPixels(600));
    plainLabel(Legend, "lblLowDensity", QStringLiteral("Low Density"), 120, 3480);
    lblCorr_ = plainLabel(Legend, "lblCorr", QString(), 120, 3960);
    lblCorr_->setMinimumWidth(twipsToPixels(1600));
    lblPeak_ = plainLabel(this, "lblPeak", QString(), 120, 5520);
    // Starting at 120, the label ends at 2020 twips, just short of the graph at 2040.
    lblPeak_->setFixedSize(twipsToPixels(1900), twipsToPixels(735));
    lblPeak_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdDone_->setObjectName(QStringLiteral("cmdDone"));
    cmdDone_->move(twipsToPixels(480), twipsToPixels(6600));
    cmdDone_->setDefault(true);
    connect(cmdDone_, &QPushButton::clicked, this, [this] { close(); });

    // Load.
    Draw_Gridmarks(g, kBivarFrame);
}

// Searches nested children too, so labels inside the legend group are found. Gives null when no
// QLabel has the name; "lblLegend" is such a case, being a LegendCaptions.
QLabel* frmBivarPlot::label(const char* name) const {
    return findChild<QLabel*>(QString::fromUtf8(name));
}

// The legend gets its caption unconverted, because setText splits it at a separator that contains
// CR LF.
void frmBivarPlot::showLabels() {
    lblLegend_->setText(labels_.lblLegend);
    lblCorr_->setText(captionText(labels_.lblCorr));
    lblPeak_->setText(captionText(labels_.lblPeak));
}

bool frmBivarPlot::plot(const BivarPlotData& d) {
    const BivarPlotResult result =
        qv::Draw_BivarPlot(Graph_->surface(), LegendBox_->surface(), labels_, d);
    showLabels();
    return result.show;
}

// A further close event is accepted but leaves WindowClosed alone, so a value stored there after
// the first close is not overwritten.
void frmBivarPlot::closeEvent(QCloseEvent* event) {
    event->accept();
    if (unloaded_) return;
    unloaded_ = true;
    main_.ws().shell.WindowClosed = -1;
}

void Draw_BivarPlot(frmMain& main, const BivarGrid& grid) {
    frmBivarPlot window(main);
    // The values are matched to the fields of BivarPlotData by position, so their order here must
    // follow that struct.
    const BivarPlotData d{grid.BivarX,     grid.BivarY,    grid.BivarDensity, grid.BivarPeak,
                          grid.ParX,       grid.ParY,      grid.NX,           grid.NY,
                          grid.BivarPeakX, grid.BivarPeakY};
    // A window that was never shown gets no close event here, so this path does not touch
    // WindowClosed.
    if (!window.plot(d)) return;
    showAndWait(main.ws().shell, main.platform().events, [&window] { window.show(); });
}

}  // namespace qv
