#pragma once
#include <QApplication>
#include <functional>

class AppContext;

// The program's application object. Its last net catches a failure that escaped every window's own
// guard: it is written to hv.log and shown, and the program goes on instead of ending with the
// user's unsaved work.
class QylApplication : public QApplication {
public:
    QylApplication(int& argc, char** argv);

    // From now on failures are logged and shown through `ctx`, and the program's busy cursor is the
    // wait cursor.
    void attach(AppContext& ctx);
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery of an event: its result, or false after logging and showing a failure.
    static bool DeliverGuarded(AppContext* ctx, const std::function<bool()>& deliver);

private:
    AppContext* ctx_ = nullptr;
};
