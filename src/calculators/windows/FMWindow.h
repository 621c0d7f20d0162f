#pragma once
#include <QWidget>
#include <functional>

#include "calculators/CalcOutcome.h"

class AppContext;
class FlexGridModel;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QVBoxLayout;
class QGroupBox;
class QLabel;
class TextWym;
class cmd;
class clsReportFMTool;

// The common frame of the calculator windows: a maximised child window whose one frame stays
// centred, labelled typed text boxes in rows, drawn buttons, the common look, and the way a
// computation's outcome is shown (message, focus, result).
class FMWindow : public QWidget {
    Q_OBJECT
public:
    FMWindow(AppContext& ctx, const QString& name, const QString& caption, QWidget* parent = nullptr);

    // The file dialog and the desktop open of a spreadsheet export; replaceable (tests).
    std::function<QString(const QString& title, QWidget* parent)> askExportFile;
    std::function<void(const QString& file)> openExportedFile;

protected:
    // The frame `frameName` with its caption, centred in the window; its grid holds the controls.
    // Later controls and buttons go into the frame made last; frames stand one above the other.
    QGroupBox* makeFrame(const QString& frameName, const QString& caption);
    QGridLayout* frameGrid() const { return grid_; }
    // A label and a typed text box on the next row of the frame (right-aligned, default limits).
    TextWym* addBox(const QString& labelName, const QString& caption, const QString& boxName, int textType,
                    const QString& text);
    QLabel* addLabel(const QString& labelName, const QString& caption, int row, int column = 0);
    QCheckBox* addCheck(const QString& name, const QString& caption);
    QComboBox* addCombo(const QString& labelName, const QString& caption, const QString& name,
                        const QStringList& items);
    // A row of drawn buttons at the foot of the frame.
    cmd* addButton(const QString& name, const QString& caption);
    // The common look; labels show in capitals from here on unless set again.
    void applyStyle();
    // Runs a slot through the error boundary of the program.
    void guarded(const std::function<void()>& work);
    // A Report button: `write` fills the program's document through the report tool, then the editor
    // shows it (through the error boundary).
    void report(const std::function<void(clsReportFMTool&)>& write);
    // The caption of a label as the window shows it.
    QString caption(const QString& labelName) const;
    QString caption(int label1Index) const { return caption(QString("Label1(%1)").arg(label1Index)); }
    // Shows an outcome: the result into `result` (when it has one), the message, then the focus.
    void present(const CalcOutcome& outcome, TextWym* result = nullptr);
    void message(const QString& text, Prompt::Icon icon = Prompt::Icon::None);
    void focusOn(const QString& controlName);
    // Exports a grid to a spreadsheet file the user names, then opens it.
    void exportGrid(const FlexGridModel& grid);

    void showEvent(QShowEvent* event) override;

    AppContext& ctx_;
    QGroupBox* frame_ = nullptr;

private:
    QVBoxLayout* frames_ = nullptr;  // the frames, one above the other
    QGridLayout* grid_ = nullptr;
    QWidget* buttonRow_ = nullptr;
    int nextRow_ = 0;
    bool maximised_ = false;
};
