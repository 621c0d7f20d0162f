#pragma once
#include <QString>

// Where the program's files live. One root folder holds everything: $QYLCMA_ROOT when set,
// else ~/.local/share/wym. The program folder is <root>/QylCMA, the family's shared config.lan
// lies in the root, the vendor folder is <root>/wymsetting and the private database <root>/mysql.
class AppPaths {
public:
    AppPaths();                              // from the environment
    explicit AppPaths(const QString& root);  // explicit root (tests)

    QString root() const { return root_; }
    QString programDir() const;        // <root>/QylCMA
    QString lanSettingsFile() const;   // <root>/config.lan
    QString vendorDir() const;         // <root>/wymsetting
    QString mysqlDir() const;          // <root>/mysql
    QString logFile() const;           // <root>/hv.log
    QString userSettingsFile() const;  // <root>/usersettings.ini

    static QString defaultRoot();

private:
    QString root_;
};
