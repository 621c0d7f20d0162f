/*
 * Writes zip archives from entries held in memory and reads them back through libzip. Write first
 * creates the target file empty and owner-only, then lets libzip fill it from the caller's
 * buffers, adds the comment and reports progress while zip_close writes, removing the file on any
 * failure. Reader owns one open archive handle, discarded on reopen and on destruction; stat
 * checks an entry's declared name and size, stream reads the content in fixed pieces measured
 * against that size, and Read gathers every entry in memory through a Reader.
 */
#include "platform/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <limits>

namespace ZipArchive {

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// Reads the error libzip keeps on an open handle, so it is only used after a failed call on that
// archive.
QString archiveError(zip_t* archive) { return QString::fromUtf8(zip_error_strerror(zip_get_error(archive))); }

// Turns a bare libzip error code, as zip_open and zip_fclose give, into text through a temporary
// error record that is finalised before returning.
QString openError(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// A full disk, a full quota or the file size limit.
bool isNoRoom(int sysError) { return sysError == ENOSPC || sysError == EDQUOT || sysError == EFBIG; }

// The state is the address of Write's local std::function, which must stay alive until zip_close
// returns.
void progressCallback(zip_t*, double done, void* state) {
    (*static_cast<const std::function<void(double)>*>(state))(done);
}

}  // namespace

bool Write(const QString& path, const QList<Entry>& entries, WriteError* error, const QByteArray& comment,
           const std::function<void(double)>& progress) {
    // Removing the file means a failed write never leaves a partial archive at the path; returning
    // false lets each caller return it directly.
    auto fail = [&](const QString& text, bool noRoom) {
        if (error) *error = {text, noRoom};
        QFile::remove(path);
        return false;
    };
    // The file is made here, empty and owner-only, before libzip writes a byte: libzip writes the
    // archive into a temporary file beside it that takes the existing file's mode, and moves that
    // onto it. So no byte of the archive is ever in a file that another account could read.
    const QByteArray native = QFile::encodeName(path);
    // The old file goes first because O_EXCL below fails when any file exists there.
    QFile::remove(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int e = errno;
        return fail(path + ": " + QString::fromLocal8Bit(std::strerror(e)), isNoRoom(e));
    }
    // The mode given to open is reduced by the process umask, so fchmod sets exactly 0600.
    const bool modeSet = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!modeSet) return fail(path + ": the file cannot be made its owner's alone", false);

    int code = 0;
    // ZIP_TRUNCATE makes libzip start a new, empty archive over the empty file rather than read it
    // as an existing one.
    zip_t* archive = zip_open(native.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return fail(openError(code), false);
    // The error text is taken before zip_discard frees the handle that holds it.
    auto discard = [&](bool noRoom) {
        const QString text = archiveError(archive);
        zip_discard(archive);
        return fail(text, noRoom);
    };
    for (const Entry& entry : entries) {
        // The buffer stays with the caller's entries until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        // Until zip_file_add succeeds the source still belongs to this code, so it is freed here;
        // names are stored as UTF-8 and flagged so.
        if (!source || zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            return discard(false);
        }
    }
    if (!comment.isEmpty() && zip_set_archive_comment(archive, comment.constData(), zip_uint16_t(comment.size())) < 0)
        return discard(false);
    // A copy on the stack gives the callback a stable address; 0.001 asks for a report after each
    // change of at least a thousandth.
    std::function<void(double)> told = progress;
    if (told) zip_register_progress_callback_with_state(archive, 0.001, progressCallback, nullptr, &told);
    if (zip_close(archive) < 0) {
        zip_error_t* e = zip_get_error(archive);
        // Only an underlying system error of no space, no quota or too large a file counts as no
        // room.
        const bool noRoom = zip_error_system_type(e) == ZIP_ET_SYS && isNoRoom(zip_error_code_system(e));
        return discard(noRoom);
    }
    return true;
}

Reader::~Reader() {
    if (archive_) zip_discard(archive_);
}

bool Reader::open(const QString& path, QString* error) {
    if (archive_) zip_discard(archive_);
    int code = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    // On failure archive_ stays null, so count returns -1 and stat reports "no archive".
    if (!archive_) setError(error, openError(code));
    return archive_ != nullptr;
}

qint64 Reader::count() const { return archive_ ? zip_get_num_entries(archive_, 0) : -1; }

bool Reader::stat(qint64 index, Stat& st, QString* error) const {
    zip_stat_t s;
    zip_stat_init(&s);
    if (!archive_ || zip_stat_index(archive_, zip_uint64_t(index), 0, &s) < 0) {
        setError(error, archive_ ? archiveError(archive_) : QString("no archive"));
        return false;
    }
    if (!(s.valid & ZIP_STAT_NAME) || !(s.valid & ZIP_STAT_SIZE)) {
        setError(error, "an entry without a name or size");
        return false;
    }
    st.name = QString::fromUtf8(s.name);
    // Sizes beyond qint64 are clamped to its maximum rather than wrapping negative.
    st.size =
        s.size > zip_uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(s.size);
    return true;
}

QByteArray Reader::comment() const {
    int length = 0;
    // Raw bytes with the length libzip gives, as the comment need not end in a zero byte.
    const char* text = archive_ ? zip_get_archive_comment(archive_, &length, ZIP_FL_ENC_RAW) : nullptr;
    return text ? QByteArray(text, length) : QByteArray();
}

bool Reader::stream(qint64 index, const std::function<bool(const char*, qsizetype)>& sink, QString* error) {
    Stat st;
    // Checking the entry first gives a declared size to measure the content against.
    if (!stat(index, st, error)) return false;
    zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file) {
        setError(error, archiveError(archive_));
        return false;
    }
    constexpr qsizetype kPiece = 256 * 1024;
    // One buffer serves every piece, so the sink must copy what it keeps before returning.
    QByteArray piece(kPiece, Qt::Uninitialized);
    qint64 total = 0;
    QString failure;
    bool sinkRefused = false;
    for (;;) {
        const zip_int64_t got = zip_fread(file, piece.data(), zip_uint64_t(kPiece));
        if (got < 0) {
            failure = QString::fromUtf8(zip_file_strerror(file));
            break;
        }
        if (got == 0) break;
        total += got;
        // The length is checked before the sink is called, so it never receives bytes past the
        // declared size: with 300 KiB declared, pieces of 256 and 44 KiB pass and one more byte
        // fails.
        if (total > st.size) {
            failure = "the entry is longer than the archive declares";
            break;
        }
        if (!sink(piece.constData(), qsizetype(got))) {
            sinkRefused = true;
            break;
        }
    }
    // The file is closed on every path; its close error and a short length count only when nothing
    // else failed and the sink did not stop early.
    const int closed = zip_fclose(file);
    if (failure.isEmpty() && !sinkRefused && closed != 0) failure = openError(closed);
    if (failure.isEmpty() && !sinkRefused && total != st.size)
        failure = "the entry is shorter than the archive declares";
    if (!failure.isEmpty()) {
        setError(error, st.name + ": " + failure);
        return false;
    }
    // An empty reason tells the caller that its own sink stopped the read rather than a fault in
    // the archive.
    if (sinkRefused) {
        setError(error, QString());
        return false;
    }
    return true;
}

bool Read(const QString& path, QList<Entry>& entries, QString* error) {
    // Cleared at the start and on any failure, so false always leaves an empty list.
    entries.clear();
    Reader reader;
    if (!reader.open(path, error)) return false;
    for (qint64 i = 0; i < reader.count(); ++i) {
        Entry entry;
        Reader::Stat st;
        // stat here supplies the entry's name; stream runs its own stat again before reading.
        if (!reader.stat(i, st, error) || !reader.stream(
                                              i,
                                              [&](const char* data, qsizetype size) {
                                                  entry.data.append(data, size);
                                                  return true;
                                              },
                                              error)) {
            entries.clear();
            return false;
        }
        entry.name = st.name;
        entries.append(entry);
    }
    return true;
}

}  // namespace ZipArchive
