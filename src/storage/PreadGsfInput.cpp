// libgsf first: GLib's headers must not meet Qt's keyword macros.
#include "storage/PreadGsfInput.h"

#include <fcntl.h>
#include <gsf/gsf-input-impl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Small reads fetch this much at once, so that walking tables and directory entries costs
// few system calls; reads at least this large bypass the buffer. The file's own input
// walks the tables; each element of the file reads through a copy, and a file holds
// hundreds of them at once, so theirs stays small: they read a few values, then whole
// pictures straight into place.
constexpr gsize FileReadAhead = 64 * 1024;
constexpr gsize ElementReadAhead = 1024;

// The descriptor shared by an input and its copies; all of them live on one thread.
struct SharedFile {
    int fd;
    int references;
};

struct PeloramaPreadInput {
    GsfInput input;
    SharedFile* file;
    guint8* buffer;  // read-ahead, allocated on first use
    gsize capacity;
    gsize readAhead;
    gsf_off_t bufferStart;
    gsize bufferLength;
};

struct PeloramaPreadInputClass {
    GsfInputClass inputClass;
};

GType pelorama_pread_input_get_type();
G_DEFINE_TYPE(PeloramaPreadInput, pelorama_pread_input, GSF_INPUT_TYPE)

PeloramaPreadInput* self(GsfInput* input) {
    return G_TYPE_CHECK_INSTANCE_CAST(input, pelorama_pread_input_get_type(), PeloramaPreadInput);
}

bool readFully(int fd, gsf_off_t pos, guint8* out, gsize count) {
    while (count > 0) {
        const ssize_t n = ::pread(fd, out, count, off_t(pos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // an error, or the file is shorter than it was
        out += n;
        pos += n;
        count -= gsize(n);
    }
    return true;
}

GsfInput* makeInput(SharedFile* file, gsf_off_t size, gsize readAhead) {
    auto* created =
        static_cast<PeloramaPreadInput*>(g_object_new(pelorama_pread_input_get_type(), nullptr));
    created->file = file;
    created->readAhead = readAhead;
    ++file->references;
    gsf_input_set_size(GSF_INPUT(created), size);
    return GSF_INPUT(created);
}

// libgsf keeps the position and has already checked that the bytes lie within the size.
const guint8* readAt(GsfInput* input, size_t count, guint8* optionalBuffer) {
    PeloramaPreadInput* in = self(input);
    const gsf_off_t pos = input->cur_offset;
    if (optionalBuffer && count >= in->readAhead)
        return readFully(in->file->fd, pos, optionalBuffer, count) ? optionalBuffer : nullptr;

    const bool buffered = in->bufferLength > 0 && pos >= in->bufferStart &&
                          pos + gsf_off_t(count) <= in->bufferStart + gsf_off_t(in->bufferLength);
    if (!buffered) {
        const gsize wanted =
            gsize(std::min<gsf_off_t>(std::max<gsize>(count, in->readAhead), input->size - pos));
        if (wanted > in->capacity) {
            in->buffer = static_cast<guint8*>(g_realloc(in->buffer, wanted));
            in->capacity = wanted;
        }
        in->bufferLength = 0;
        if (!readFully(in->file->fd, pos, in->buffer, wanted)) return nullptr;
        in->bufferStart = pos;
        in->bufferLength = wanted;
    }
    const guint8* at = in->buffer + (pos - in->bufferStart);
    if (!optionalBuffer) return at;
    std::memcpy(optionalBuffer, at, count);
    return optionalBuffer;
}

// Reads take their position from libgsf, so moving costs nothing.
gboolean seekTo(GsfInput*, gsf_off_t, GSeekType) {
    return FALSE;
}

GsfInput* duplicate(GsfInput* input, GError**) {
    return makeInput(self(input)->file, input->size, ElementReadAhead);
}

void finalize(GObject* object) {
    PeloramaPreadInput* in = self(GSF_INPUT(object));
    if (in->file && --in->file->references == 0) {
        ::close(in->file->fd);
        delete in->file;
    }
    g_free(in->buffer);
    G_OBJECT_CLASS(pelorama_pread_input_parent_class)->finalize(object);
}

void pelorama_pread_input_init(PeloramaPreadInput*) {}

void pelorama_pread_input_class_init(PeloramaPreadInputClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = finalize;
    GsfInputClass* inputClass = &klass->inputClass;
    inputClass->Dup = duplicate;
    inputClass->Read = readAt;
    inputClass->Seek = seekTo;
}

}  // namespace

GsfInput* PreadGsfInput::open(const QString& path, QString& error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = QString::fromLocal8Bit(std::strerror(fd < 0 ? errno : EINVAL));
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    GsfInput* input = makeInput(new SharedFile{fd, 0}, gsf_off_t(info.st_size), FileReadAhead);
    gsf_input_set_name_from_filename(input, QFile::encodeName(path).constData());
    return input;
}
