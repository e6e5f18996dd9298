#pragma once

#include <QString>
#include <QStringList>

// Collects the warnings libgsf logs while it works on a damaged file, instead of letting
// GLib print them on the terminal; the error we raise then quotes them. Lives on the
// stack around libgsf calls; the newest capture receives the messages. Cheap enough to
// wrap a single read.
class GsfLogCapture {
  public:
    GsfLogCapture();
    ~GsfLogCapture();
    GsfLogCapture(const GsfLogCapture&) = delete;
    GsfLogCapture& operator=(const GsfLogCapture&) = delete;

    const QStringList& messages() const { return m_messages; }
    // Warnings and worse: libgsf says so when it skips or cuts what it cannot read.
    int problems() const { return m_problems; }
    // The messages on one line, for an error description; empty when there were none.
    QString summary() const;

    // One message from GLib at a GLogLevelFlags level.
    void record(int level, const QString& message);

  private:
    static constexpr int MaxMessages = 20;  // a damaged file can warn once per sector

    QStringList m_messages;
    int m_dropped = 0;
    int m_problems = 0;
    GsfLogCapture* m_previous;
};
