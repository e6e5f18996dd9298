#pragma once

#include <QString>

#include "storage/Storage.h"

// Creating and opening compound files, and the standard property sets every tour file
// carries.
namespace mdlStorage {

// Creates the compound file `fileName` and returns its root storage. The file is written
// at once (so a bad path fails here) and again by Commit. When the file exists and
// `overwrite` is false, it is opened instead and no property set is made. With
// `createPropSets`, the three empty property sets are made (ANSI when `ansiPropSets`).
// Throws PeloramaError.
Storage CreateFileStorage(const QString& fileName, bool createPropSets = true,
                          bool ansiPropSets = true, bool overwrite = false);

// Opens an existing compound file and returns its root storage. Its tree is read here;
// large streams stay in the file, read when first needed. Throws as CompoundFile::open.
Storage OpenFileStorage(const QString& fileName);

// Makes the summary information, document summary information and user-defined property
// sets in `stg`, each empty but for its code page (the ANSI one when `ansi`, else
// Unicode), replacing any there were. False when one could not be made.
bool CreatePropertySets(Storage& stg, bool ansi);

// The text of a failure code, empty when there is none.
QString ErrorMessage(qint32 code);

}  // namespace mdlStorage
