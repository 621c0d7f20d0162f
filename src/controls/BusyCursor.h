#pragma once

// The hourglass over the whole program while a long action runs: on pushes the wait cursor, off takes
// it away again (calls come in pairs). Does nothing in a program without widgets. The program sets
// ProgramState::BusyCursor to this.
void ShowBusyCursor(bool on);

// Shows the hourglass for its lifetime (or until end()).
class WaitCursor {
public:
    WaitCursor() { ShowBusyCursor(true); }
    ~WaitCursor() { end(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void end() {
        if (on_) ShowBusyCursor(false);
        on_ = false;
    }

private:
    bool on_ = true;
};
