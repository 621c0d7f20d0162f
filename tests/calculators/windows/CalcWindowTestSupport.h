#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "controls/Cmd.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/AppContext.h"
#include "platform/AppPaths.h"
#include "support/TestServer.h"

// Driving a calculator window offscreen through its named controls.
namespace calctest {

inline QWidget* control(QWidget* w, const QString& name) {
    QWidget* c = w->findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}
inline QString text(QWidget* w, const QString& name) {
    QWidget* c = control(w, name);
    if (auto* box = qobject_cast<TextWym*>(c)) return box->text();
    if (auto* line = qobject_cast<QLineEdit*>(c)) return line->text();
    if (auto* label = qobject_cast<QLabel*>(c)) return label->text();
    if (auto* check = qobject_cast<QCheckBox*>(c)) return check->text();
    if (auto* combo = qobject_cast<QComboBox*>(c)) return combo->currentText();
    return QString();
}
inline void set(QWidget* w, const QString& name, const QString& value) {
    QWidget* c = control(w, name);
    if (auto* box = qobject_cast<TextWym*>(c)) box->setText(value);
    if (auto* line = qobject_cast<QLineEdit*>(c)) line->setText(value);
}
inline void click(QWidget* w, const QString& name) {
    auto* button = qobject_cast<cmd*>(control(w, name));
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
    QApplication::processEvents();
}
// Chooses a list entry as the user does (the list's handlers run).
inline void choose(QWidget* w, const QString& name, const QString& entry) {
    auto* combo = qobject_cast<QComboBox*>(control(w, name));
    ASSERT_NE(combo, nullptr);
    const int i = combo->findText(entry);
    ASSERT_GE(i, 0) << entry.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}
inline void tick(QWidget* w, const QString& name, bool on) {
    auto* check = qobject_cast<QCheckBox*>(control(w, name));
    ASSERT_NE(check, nullptr);
    check->setChecked(on);
}
// The named control that holds the focus (a typed text box for its inner line).
inline QString focused() {
    QWidget* f = QApplication::focusWidget();
    if (!f) return QString();
    if (auto* box = qobject_cast<TextWym*>(f->parentWidget())) return box->objectName();
    return f->objectName();
}

}  // namespace calctest

// One step of a window's checks: type `value` into `box` (none for nullptr), press the button, and
// expect `message` alone with the focus on `focus`.
struct CheckStep {
    const char* box;
    const char* value;
    const char* message;
    const char* focus;
};

// A calculator window offscreen, driven through its named controls.
class CalcWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ctx = std::make_unique<AppContext>(AppPaths(root.path()), &prompt); }

    template <typename W>
    std::unique_ptr<W> open(const QString& frmType = QString()) {
        ctx->state.FrmType = frmType;
        auto window = std::make_unique<W>(*ctx);
        widgettest::showActive(*window);
        return window;
    }

    // Runs the steps in order; `after` checks what else each failed check must leave alone.
    void expectChecks(QWidget* w, const QString& button, const std::vector<CheckStep>& steps,
                      const std::function<void(const CheckStep&)>& after = {}) {
        for (const CheckStep& s : steps) {
            if (s.box) calctest::set(w, s.box, s.value);
            prompt.messages.clear();
            calctest::click(w, button);
            EXPECT_EQ(prompt.messages, QStringList{s.message});
            EXPECT_EQ(calctest::focused(), s.focus) << s.message;
            if (after) after(s);
        }
    }

    QString lastMessage() const { return prompt.messages.isEmpty() ? QString() : prompt.messages.last(); }

    QTemporaryDir root;
    ScriptedPrompt prompt;
    std::unique_ptr<AppContext> ctx;
};
