#pragma once

#include <QString>
#include <optional>

#include "frame/Dialogs.h"

class Tour;

// The file an export of the tour goes to, as the author picks it in the save dialog:
// offered under the tour's name (else its title) in the tour's folder (else the last one
// used), with the request's first suffix.
class ExportFileChoice {
  public:
    // `request` brings the title, filter and default suffix. The chosen file's absolute
    // path; none when the author gave up.
    static std::optional<QString> ask(const Tour& tour, Dialogs::FileRequest request);
};
