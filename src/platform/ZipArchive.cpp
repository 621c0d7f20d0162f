#include "platform/ZipArchive.h"

#include <zip.h>

#include <QFile>

namespace ZipArchive {

namespace {
void setError(QString* error, const QString& text) {
    if (error) *error = text;
}
QString archiveError(zip_t* archive) { return QString::fromUtf8(zip_error_strerror(zip_get_error(archive))); }
}  // namespace

bool Write(const QString& path, const QList<Entry>& entries, QString* error) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        setError(error, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return false;
    }
    for (const Entry& entry : entries) {
        // The buffer stays with the caller's entries until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        if (!source || zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            setError(error, archiveError(archive));
            if (source) zip_source_free(source);
            zip_discard(archive);
            QFile::remove(path);
            return false;
        }
    }
    if (zip_close(archive) < 0) {
        setError(error, archiveError(archive));
        zip_discard(archive);
        QFile::remove(path);
        return false;
    }
    return true;
}

bool Read(const QString& path, QList<Entry>& entries, QString* error) {
    entries.clear();
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        setError(error, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    bool ok = count >= 0;
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_NAME)) {
            ok = false;
            break;
        }
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file) {
            ok = false;
            break;
        }
        Entry entry;
        entry.name = QString::fromUtf8(st.name);
        entry.data.resize(qsizetype(st.size));
        const zip_int64_t got = st.size ? zip_fread(file, entry.data.data(), st.size) : 0;
        zip_fclose(file);
        if (got != zip_int64_t(st.size)) {
            ok = false;
            break;
        }
        entries.append(entry);
    }
    if (!ok) {
        setError(error, archiveError(archive));
        entries.clear();
    }
    zip_discard(archive);
    return ok;
}

}  // namespace ZipArchive
