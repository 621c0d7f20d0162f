/*
 * Runs the linked GoogleTest tests inside a Qt application whose kind is chosen at build time,
 * with PromptLog's listener added.
 */
#include <gtest/gtest.h>

#include "support/PromptLog.h"

#ifdef QYL_TEST_WIDGETS
#include <QApplication>
using TestApp = QApplication;
#elif defined(QYL_TEST_GUI)
#include <QGuiApplication>
using TestApp = QGuiApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv) {
    // This must be set before the application object exists, and a caller's own platform setting
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApp app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A failing test prints the prompts it was shown.
    ::testing::UnitTest::GetInstance()->listeners().Append(PromptLog::NewListener());
    return RUN_ALL_TESTS();
}
