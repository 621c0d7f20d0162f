#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class AppContext;
class QWidget;

// The windows the program can open, by window name ("frmProject", "FrmDispalyEmpList", ...).
// Each library registers its own windows with a factory; menus and drill-downs open them by
// name. A window that is not built yet is simply not registered.
class WindowRegistry {
public:
    // Makes a new window; the caller shows it (the main window puts it into its MDI area).
    using Factory = std::function<QWidget*(AppContext& ctx)>;

    void add(const QString& name, Factory factory);
    bool contains(const QString& name) const;
    QStringList names() const;
    // A new window of that name, or nullptr when none is registered.
    QWidget* create(const QString& name, AppContext& ctx) const;

private:
    QMap<QString, Factory> factories_;
};
