#pragma once
#include <QDialog>

class AppContext;

// The About box: the program's icon, its name, version and the vendor line, in a dialog wide
// enough for all of them.
class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(AppContext& ctx, QWidget* parent = nullptr);
};
