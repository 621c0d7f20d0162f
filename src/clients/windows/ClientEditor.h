#pragma once
#include <QWidget>
#include <array>

#include "clients/ClientEntry.h"
#include "core/ClientMaster.h"

class AppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TextWym;
class cmd;
class UnsavedEdits;

// The client master editor: finds a client by code or name, creates new clients and edits existing
// ones in the shared client tables. It stands in for the family's client-master control and offers
// what a host window relies on: the back colour, InitClientMaster, ShowClientCode, and the signals
// ClientSaved and CloseRequest. It works on the program's one connection.
class ClientEditor : public QWidget {
    Q_OBJECT
public:
    explicit ClientEditor(AppContext& ctx, QWidget* parent = nullptr);

    void setBackColor(const QColor& colour);
    QColor backColor() const;
    // Takes the connection's server, database, user and data path (for show; no second connection
    // is opened) and loads the lookup lists.
    void InitClientMaster(const QString& server, const QString& database, const QString& user, const QString& dataPath);
    // Opens on the client whose code follows the first Tab; a lone Tab (or an unknown code) gives
    // an empty new client.
    void ShowClientCode(const QString& text);

    // Starts an empty new client.
    void NewClient();
    // Loads a client; false when the code is unknown.
    bool LoadClient(const QString& code);
    // Checks and stores the client on show; true when stored (ClientSaved follows).
    bool SaveClient();
    bool isNewClient() const { return isNew_; }
    // True when the client on show may be left: nothing typed is unsaved, or the user saved or discarded it.
    bool confirmLeave();
    // The last text ShowClientCode received.
    QString lastShownCode() const { return lastShown_; }
    // The field editor of a field (a QLineEdit, TextWym, QComboBox).
    QWidget* fieldWidget(ClientEntry::Field field) const { return fields_[field]; }

signals:
    void ClientSaved(const QString& code);
    void CloseRequest();

private:
    void runFind();
    ClientRecord recordOnShow() const;
    void showRecord(const ClientRecord& record);
    void fillCombo(QComboBox* box, const QList<QPair<QString, QString>>& rows, bool byCode);
    static void selectInCombo(QComboBox* box, const QString& value);
    QString text(ClientEntry::Field field) const;
    void setText(ClientEntry::Field field, const QString& value);

    AppContext& ctx_;
    ClientEntry entry_;
    ClientRecord record_;  // the client as loaded: columns the editor does not show keep their values
    bool isNew_ = true;
    UnsavedEdits* unsaved_ = nullptr;  // the client's fields typed and not saved
    QString lastShown_;
    QLineEdit* txtFind_ = nullptr;
    QListWidget* lstFind_ = nullptr;
    std::array<QWidget*, ClientEntry::FieldCount> fields_{};
    QCheckBox* chkHidden_ = nullptr;
    QLabel* lblConnection_ = nullptr;
    cmd* cmdNew_ = nullptr;
    cmd* cmdSave_ = nullptr;
    cmd* cmdClose_ = nullptr;
};
