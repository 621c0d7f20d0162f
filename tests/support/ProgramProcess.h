#pragma once
// The real program run as a second process on a root of its own, for the tests of its start and end.
// Its output (standard output and error, where every message box it shows is written with its text)
// is collected, so that a test that fails, or gives up waiting, says what the program said.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <initializer_list>
#include <string>
#include <utility>

class ProgramProcess {
public:
    // What the program writes when its main window is on screen (QYLCMA_START_TIMES) and when it shows a
    // message box (always).
    static constexpr const char* WindowShown = "qylcma-main-window-shown";
    static constexpr const char* PromptShown = "qylcma-prompt";

    // Starts the program on `root`, offscreen, with the further environment `extra`.
    explicit ProgramProcess(const QString& root, std::initializer_list<std::pair<QString, QString>> extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QYLCMA_ROOT", root);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QYLCMA_START_TIMES", "1");
        for (const auto& [name, value] : extra) env.insert(name, value);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QYLCMA_BINARY, {});
        process_.waitForStarted();
    }
    // A program still running at the end is killed.
    ~ProgramProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Everything the program wrote so far (what waits in the pipe is taken in first: without an event
    // loop nothing else reads it).
    QString output() {
        for (int i = 0; i < 100 && process_.state() == QProcess::Running && process_.waitForReadyRead(0); ++i) {
        }
        output_ += process_.readAll();
        return QString::fromLocal8Bit(output_);
    }
    // The output for a failure message.
    std::string said() { return "The program said:\n" + output().toStdString(); }

    bool running() const { return process_.state() != QProcess::NotRunning; }
    bool ended() { return !running() || process_.waitForFinished(0); }
    int exitCode() const { return process_.exitCode(); }
    bool endedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    qint64 pid() const { return process_.processId(); }

    // Waits up to ms for the program to end; true when it did.
    bool waitForEnd(int ms) {
        const bool done = process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
        output();
        return done;
    }
    // Waits up to ms until the program has written `text`; false when it ended or the time ran out first.
    bool waitForOutput(const QString& text, int ms) {
        QElapsedTimer t;
        t.start();
        while (!output().contains(text)) {
            if (!running() || t.elapsed() >= ms) return output().contains(text);
            process_.waitForReadyRead(50);
        }
        return true;
    }
    // Ends the program as the end of a session does (a termination signal).
    void terminate() { process_.terminate(); }

private:
    QProcess process_;
    QByteArray output_;
};
