#pragma once
#include <gtest/gtest.h>

#include <QString>

// What the scripted prompts were shown during the running test. When the test fails, the prompts are
// printed with the failure (each once), so that a message or question the test did not expect is read
// in its output, with its text.
namespace PromptLog {

// One prompt: its kind ("message", "question", "input"), its text and what it was answered.
void Note(const char* kind, const QString& text, const QString& answer);
// The listener that prints them (installed by the tests' main).
::testing::TestEventListener* NewListener();

}  // namespace PromptLog
