#pragma once

#include "frame/PeloramaError.h"

// The run-time errors the imaging code raises, with the numbers and texts the author
// sees in the error dialog and the log.
namespace ImagingErrors {

inline PeloramaError invalidPicture() {
    return PeloramaError(ErrNo::InvalidPicture, QStringLiteral("Pelorama"),
                         QStringLiteral("Image incorrecte"));
}

inline PeloramaError subscriptOutOfRange() {
    return PeloramaError(ErrNo::SubscriptOutOfRange, QStringLiteral("Pelorama"),
                         QStringLiteral("L'indice n'appartient pas à la sélection"));
}

inline PeloramaError invalidCall() {
    return PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                         QStringLiteral("Argument ou appel de procédure incorrect"));
}

inline PeloramaError outOfMemory() {
    return PeloramaError(ErrNo::OutOfMemory, QStringLiteral("Pelorama"),
                         QStringLiteral("Mémoire insuffisante"));
}

}  // namespace ImagingErrors
