#pragma once

#include <QString>

#include "frame/PeloramaError.h"

// Failure codes of the compound-file layer, with the numbers the platform gives them so
// that logs and messages read the same whatever produced the file, and their French text.
class StgError {
  public:
    static constexpr qint32 ObjectNotSet = 91;  // a handle that holds no element
    static constexpr qint32 InvalidFunction = qint32(0x80030001);
    static constexpr qint32 FileNotFound = qint32(0x80030002);
    static constexpr qint32 PathNotFound = qint32(0x80030003);
    static constexpr qint32 AccessDenied = qint32(0x80030005);
    static constexpr qint32 InsufficientMemory = qint32(0x80030008);
    static constexpr qint32 WriteFault = qint32(0x8003001D);
    static constexpr qint32 ReadFault = qint32(0x8003001E);
    static constexpr qint32 FileAlreadyExists = qint32(0x80030050);
    static constexpr qint32 MediumFull = qint32(0x80030070);
    static constexpr qint32 InvalidHeader = qint32(0x800300FB);
    static constexpr qint32 InvalidName = qint32(0x800300FC);
    static constexpr qint32 DocfileCorrupt = qint32(0x80030109);
    static constexpr qint32 NoInterface = qint32(0x80004002);
    static constexpr qint32 Fail = qint32(0x80004005);

    // The text of a code, empty for codes this layer does not know.
    static QString message(qint32 code);

    // An error whose description is the text of its code, followed by what failed.
    static PeloramaError make(qint32 code, const QString& source, const QString& detail = {});
};
