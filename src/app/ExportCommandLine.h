#pragma once

#include <QStringList>

// pelorama --export TOUR.plr [--template FILE] [--out FOLDER] [--force]
//
// The editor's export without a window: no display is needed. Progress goes to the
// standard error stream, the page's path to the standard output; any failure ends with
// its French message and a non-zero exit code. An existing folder that no export made is
// replaced only with --force.
class ExportCommandLine {
  public:
    // `arguments` are those after "--export". The exit code.
    static int run(int& argc, char** argv, const QStringList& arguments);
};
