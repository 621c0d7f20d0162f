/*
 * Stores per-user string settings in an ini file through QSettings, which this class owns and
 * deletes, addressing each value by the key that path builds from application, section and key.
 * Every save and delete is synced to disk at once, and the destructor syncs once more before
 * deleting.
 */
#include "platform/UserSettings.h"

#include <QSettings>

UserSettings::UserSettings(const QString& file) : settings_(new QSettings(file, QSettings::IniFormat)) {}
UserSettings::~UserSettings() {
    settings_->sync();
    delete settings_;
}

// For app "Tool", section "Window" and key "Width" the key is "Tool/Window/Width", so equal
// triples always name one value.
QString UserSettings::path(const QString& app, const QString& section, const QString& key) {
    return app + "/" + section + "/" + key;
}

QString UserSettings::GetSetting(const QString& app, const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    return settings_->value(path(app, section, key), defaultValue).toString();
}

void UserSettings::SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    settings_->setValue(path(app, section, key), value);
    settings_->sync();
}

void UserSettings::DeleteSetting(const QString& app, const QString& section, const QString& key) {
    settings_->remove(path(app, section, key));
    settings_->sync();
}

void UserSettings::sync() { settings_->sync(); }
