#pragma once
#include <QString>
#include <QVariant>

class QSettings;

// The per-user application settings (application, section, key), kept in an ini file under the
// root folder so that a test's temporary root never touches the real ones.
class UserSettings {
public:
    explicit UserSettings(const QString& file);
    ~UserSettings();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    QString GetSetting(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
    void DeleteSetting(const QString& app, const QString& section, const QString& key);
    void sync();

private:
    static QString path(const QString& app, const QString& section, const QString& key);
    QSettings* settings_;
};
