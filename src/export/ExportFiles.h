#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes for the export. Failures throw FileSystemError with the
// system's reason in French ("disque plein", "permission refusée") and the path.
namespace ExportFiles {

QByteArray read(const QString& path);
// Creates the file, which must not exist yet: the export writes only into folders it
// made itself, so an existing name there is a fault, never something to overwrite.
void write(const QString& path, const QByteArray& bytes);
// Copies a regular file into a new file of that name.
void copy(const QString& from, const QString& to);
// Creates the folder and its missing parents.
void makeFolder(const QString& path);

}  // namespace ExportFiles
