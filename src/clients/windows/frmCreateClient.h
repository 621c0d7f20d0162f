#pragma once
#include <QWidget>

class AppContext;
class ClientEditor;

// The client master window: hosts the client editor over its whole area, connects it to the
// program's database and offers a saved client as the new current client.
class frmCreateClient : public QWidget {
    Q_OBJECT
public:
    explicit frmCreateClient(AppContext& ctx, QWidget* parent = nullptr);

    ClientEditor* ClientMaster1() const { return editor_; }

    // A client code handed over by the editor: offered as the current client.
    void ClientSaved(const QString& code);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& ctx_;
    ClientEditor* editor_ = nullptr;
};
