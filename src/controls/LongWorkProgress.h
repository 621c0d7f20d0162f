#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <optional>

#include "controls/BusyCursor.h"

class QProgressDialog;
class QWidget;

// The progress window of a long piece of work run on the one event loop: a modal dialog with the name
// of the step under way and the busy pointer. While it is up, input to the windows beneath is blocked
// and each step() lets the program paint. Clicks made during the work are taken by the dialog, not
// passed on to the window beneath when the work ends.
//
// showAfterMs 0 shows it at once (work known to be long); otherwise it appears at the first step
// reached after that time.
class LongWorkProgress {
public:
    explicit LongWorkProgress(QWidget* parent, const QString& title, int steps = 0, int showAfterMs = 0);
    ~LongWorkProgress();
    LongWorkProgress(const LongWorkProgress&) = delete;
    LongWorkProgress& operator=(const LongWorkProgress&) = delete;

    // The name of the step that begins now; advances the bar when a step count was given.
    void step(const QString& name);
    // Ends the work: the dialog goes and the pointer is restored (also done when it goes out of scope).
    void finish();
    // The dialog (nullptr without a widget application); its label shows the current step.
    QProgressDialog* dialog() const;
    QString currentStep() const { return current_; }

private:
    void showNow();
    void letPaint();

    QPointer<QProgressDialog> dialog_;
    QElapsedTimer started_;
    QString current_;
    int showAfterMs_;
    int done_ = 0;
    std::optional<WaitCursor> cursor_;  // the busy pointer while the dialog is there
};
