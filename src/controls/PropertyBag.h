#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The saved design values of a control: keys with values, in the order written. A key that is
// missing reads as the default the reader gives.
class PropertyBag {
public:
    void write(const QString& key, const QVariant& value) {
        for (auto& entry : entries_) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        entries_.append({key, value});
    }
    QVariant read(const QString& key, const QVariant& fallback = QVariant()) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return entry.second;
        return fallback;
    }
    bool contains(const QString& key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return true;
        return false;
    }
    QStringList keys() const {
        QStringList out;
        for (const auto& entry : entries_) out << entry.first;
        return out;
    }

private:
    QList<QPair<QString, QVariant>> entries_;
};
