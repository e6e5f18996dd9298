#include "storage/GsfLogCapture.h"

#include <glib.h>

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcGsf, "pelorama.storage.gsf", QtWarningMsg)

// libgsf logs under its own domain and a sub-domain per format, and its generic child
// look-up under none; GObject complains under its own when libgsf hands it a bad object.
constexpr const char* Domains[] = {"libgsf", "libgsf:msole", nullptr, "GLib-GObject"};

// The capture that receives what GLib's structured logging writes while it is alive.
thread_local GsfLogCapture* active = nullptr;

// Messages that bypass the handlers above (structured logging, or a default domain that
// GLib routes straight to its writer) come here; outside a capture GLib writes them as usual.
GLogWriterOutput writer(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
    if (!active) return g_log_writer_default(level, fields, count, nullptr);
    for (gsize i = 0; i < count; ++i) {
        if (qstrcmp(fields[i].key, "MESSAGE") != 0) continue;
        const auto* text = static_cast<const char*>(fields[i].value);
        active->record(int(level), fields[i].length < 0
                                       ? QString::fromUtf8(text)
                                       : QString::fromUtf8(text, qsizetype(fields[i].length)));
    }
    return G_LOG_WRITER_HANDLED;
}

// Installed once for the whole program, so that a capture costs nothing to set up: it
// can then wrap every single read of a stream. Outside a capture, messages go where
// GLib would have sent them.
void forward(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    if (active)
        active->record(int(level), QString::fromUtf8(message));
    else
        g_log_default_handler(domain, level, message, nullptr);
}

void installHandlers() {
    static const bool installed = [] {
        g_log_set_writer_func(writer, nullptr, nullptr);
        const auto levels =
            GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
        for (const char* domain : Domains) g_log_set_handler(domain, levels, forward, nullptr);
        return true;
    }();
    Q_UNUSED(installed);
}
}  // namespace

GsfLogCapture::GsfLogCapture() : m_previous(active) {
    installHandlers();
    active = this;
}

GsfLogCapture::~GsfLogCapture() {
    active = m_previous;
    // Kept for whoever debugs a damaged file: QT_LOGGING_RULES="pelorama.storage.gsf=true".
    for (const QString& message : m_messages) qCInfo(lcGsf) << message;
}

void GsfLogCapture::record(int level, const QString& message) {
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) ++m_problems;
    if (m_messages.size() < MaxMessages)
        m_messages.append(message);
    else
        ++m_dropped;
}

QString GsfLogCapture::summary() const {
    QString text = m_messages.join(QStringLiteral(" ; "));
    if (m_dropped > 0) text += QStringLiteral(" ; (%1 autres messages)").arg(m_dropped);
    return text;
}
