#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

struct zip;

// Zip archives through libzip. Nothing is ever unpacked to disk: an archive is written from entries
// in memory, and read entry by entry as a stream of pieces.
namespace ZipArchive {

struct Entry {
    QString name;
    QByteArray data;
};

// Why a write failed: the reason, and whether the disk (or the file size limit) had no more room.
struct WriteError {
    QString text;
    bool noRoom = false;
};

// Writes the entries, in their order, into a new archive at `path` (replacing a file there), with
// `comment` as the archive's comment. The archive is its owner's alone (0600) from its first byte.
// `progress` (0 to 1) is told while the archive is written. On failure the file is removed and false
// returned with the reason.
bool Write(const QString& path, const QList<Entry>& entries, WriteError* error = nullptr,
           const QByteArray& comment = QByteArray(), const std::function<void(double)>& progress = {});

// One archive opened for reading. Each entry is read in pieces, always to its end, so that libzip
// checks its size and CRC; no entry is ever held whole by the reader.
class Reader {
public:
    struct Stat {
        QString name;
        qint64 size = 0;  // the size the archive declares for the entry's content
    };
    Reader() = default;
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Opens the archive (its directory is checked for consistency); false with the reason.
    bool open(const QString& path, QString* error = nullptr);
    qint64 count() const;
    bool stat(qint64 index, Stat& st, QString* error = nullptr) const;
    // The archive's comment.
    QByteArray comment() const;
    // Hands the entry's content to `sink` in pieces. False with the reason when the entry cannot be
    // opened, a read fails (a damaged entry: wrong CRC, bad compressed data), the content is longer or
    // shorter than declared, closing it fails, or `sink` returns false (then the reason is empty).
    bool stream(qint64 index, const std::function<bool(const char*, qsizetype)>& sink, QString* error = nullptr);

private:
    zip* archive_ = nullptr;
};

// Reads every entry of a small archive into memory (through Reader); false with the reason when the
// file is no readable archive or an entry is damaged.
bool Read(const QString& path, QList<Entry>& entries, QString* error = nullptr);

}  // namespace ZipArchive
