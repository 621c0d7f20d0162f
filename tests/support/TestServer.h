#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "support/PromptLog.h"

struct DatabaseSettings;

// One private MariaDB server per test process, in a temporary root, stopped when the process ends.
class TestServer {
public:
    static TestServer& instance();
    // Empty when the server runs; otherwise why it could not be started.
    const QString& error() const { return error_; }
    QString root() const { return dir_.path(); }
    QString socket() const;
    // The server's administrator (root, through the socket, with the password generated for it).
    DatabaseSettings admin() const;
    // A new, empty database on the server; returns its name.
    QString createDatabase();
    void dropDatabase(const QString& name);
    ~TestServer();

private:
    TestServer();
    QTemporaryDir dir_;
    QString error_;
    int counter_ = 0;
};

// The administrator of the private server whose data folder is mysqlFolder (root, through its socket, with
// the password generated for it).
DatabaseSettings PrivateServerAdmin(const QString& mysqlFolder);

// Answers questions from a queue and records every message (tests of logic that asks the user). A test
// that fails prints the prompts it was shown (PromptLog), with the answers they got.
class ScriptedPrompt : public Prompt {
public:
    QStringList messages;     // every message and question text, in order
    QList<Answer> answers;    // answers to questions, taken from the front
    QStringList inputs;       // answers to input boxes; an empty queue cancels
    QList<int> inputLengths;  // the field length each input box was given, in order
    Answer defaultAnswer = Answer::No;
    // Called with each message as it shows (a test queues the keys a user types while it is up).
    std::function<void(const QString&)> onMessage;

    void message(const QString& text, Icon, const QString&) override {
        messages << text;
        PromptLog::Note("message", text, QString());
        if (onMessage) onMessage(text);
    }
    Answer question(const QString& text, Buttons, Icon, const QString&) override {
        messages << text;
        const bool scripted = !answers.isEmpty();
        const Answer a = scripted ? answers.takeFirst() : defaultAnswer;
        PromptLog::Note("question", text, answerName(a) + (scripted ? "" : " (no answer scripted)"));
        return a;
    }
    bool input(const QString& text, const QString&, QString& value, int length) override {
        messages << text;
        inputLengths << length;
        if (inputs.isEmpty()) {
            PromptLog::Note("input", text, "cancelled (no input scripted)");
            return false;
        }
        value = inputs.takeFirst();
        PromptLog::Note("input", text, "\"" + value + "\"");
        return true;
    }

private:
    static QString answerName(Answer a) {
        switch (a) {
            case Answer::Ok:
                return "Ok";
            case Answer::Cancel:
                return "Cancel";
            case Answer::Yes:
                return "Yes";
            case Answer::No:
                return "No";
        }
        return {};
    }
};

// A test with its own root folder and a fresh database on the test server; the context's
// connection is open on that database.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the full schema in the test's database (on by default).
    virtual bool wantsSchema() const { return true; }

    QTemporaryDir root;
    ScriptedPrompt prompt;
    std::unique_ptr<AppContext> ctx;
    QString dbName;
};

// Folder for files a person may want to look at (screenshots, PDFs), inside the build folder.
QString TestOutputDir();
