/*
 * A window hosting one ClientEditor over its whole area. The editor takes the window's colour and
 * the connection details from the program state, then opens on the current client. A save the
 * editor reports may, after a Yes, make that client current while keeping the project number.
 * Closing by Esc, by the editor's request or otherwise passes through closeEvent, which keeps the
 * window open while the editor will not let the client on show go.
 */
#include "clients/windows/frmCreateClient.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>

#include "clients/windows/ClientEditor.h"
#include "controls/ChildForms.h"
#include "controls/ErrorBoundary.h"
#include "controls/FormStyle.h"
#include "controls/WindowHost.h"
#include "core/AppContext.h"
#include "core/CurrentProject.h"
#include "core/Prompt.h"

frmCreateClient::frmCreateClient(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmCreateClient");
    setWindowTitle("Client");
    resize(800, 490);
    editor_ = new ClientEditor(ctx_, this);

    // Load: the common look, the editor in the window's colour, connected, on the current client.
    ApplyFormStyle(this, ctx_.state.VendorSettingsDir);
    editor_->setBackColor(palette().color(QPalette::Window));
    const ProgramState& s = ctx_.state;
    editor_->InitClientMaster(s.DbServer, s.DbName, s.DbUser, s.DataPath);
    // ShowClientCode reads the code after the Tab. With no current client code, the lone Tab opens
    // an empty new client.
    editor_->ShowClientCode("\t" + s.CurrentClientCode);

    connect(editor_, &ClientEditor::ClientSaved, this, &frmCreateClient::ClientSaved);
    // Close takes the window's frame with it, as every Back or Exit does.
    connect(editor_, &ClientEditor::CloseRequest, this, [this] { CloseChildWindow(this); });
    // Esc anywhere in the window closes it.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut covers Esc pressed in child controls; keyPressEvent covers Esc that reaches the
    // window itself.
    connect(esc, &QShortcut::activated, this, [this] { CloseChildWindow(this); });
}

void frmCreateClient::ClientSaved(const QString& code) {
    ProgramState& s = ctx_.state;
    // Nothing is offered for an empty code or for a client that is already current.
    if (code.isEmpty() || code == s.CurrentClientCode) return;
    if (ctx_.prompt->question("Do you want change current ?", Prompt::Buttons::YesNo, Prompt::Icon::Question,
                              s.ProductTitle) != Prompt::Answer::Yes)
        return;
    Guarded(ctx_, this, [&] {
        // The project number stays: the new client's project of that number, else the project list.
        s.CurrentClientCode = code;
        // Saves the selection as it now stands, the new client code included, before the project
        // is loaded for it.
        if (WindowHost* host = WindowHost::of(this)) {
            host->SaveCurrentSelection();
            host->LoadCurrentProject(this);
        } else {
            CurrentProject selection(ctx_);
            selection.SaveCurrentSelection();
            selection.LoadCurrentProject();
        }
    });
}

void frmCreateClient::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The editor always covers the whole window.
    editor_->setGeometry(rect());
}

void frmCreateClient::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    MakeFramelessMaximised(this);
}

void frmCreateClient::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CloseChildWindow(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCreateClient::closeEvent(QCloseEvent* event) {
    // When confirmLeave answers false, the close is ignored and the window stays with its typing.
    if (!editor_->confirmLeave()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
