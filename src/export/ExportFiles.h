#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

class PeloramaError;

// Whole-file reads, writes and copies for the export, each throwing PeloramaError with
// the path in its French description when the file system refuses.
namespace ExportFiles {

QByteArray read(const QString& path);
void write(const QString& path, const QByteArray& bytes);
void copy(const QString& from, const QString& to);
void makeFolder(const QString& path);

// The error for a file operation that failed with `error` on `path`.
PeloramaError fileError(QFileDevice::FileError error, const QString& path);

}  // namespace ExportFiles
