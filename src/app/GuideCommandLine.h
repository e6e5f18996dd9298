#pragma once

#include <QStringList>

// pelorama --guide TOUR.plr OUT.pdf|OUT.md|OUT.html
//
// The editor's "Exporter un guide..." without a window. Progress goes to the standard
// error stream, the guide's path to the standard output; any failure ends with its French
// message and a non-zero exit code. An existing OUT is replaced only when it is a guide
// this program wrote: nobody is there to confirm anything else.
class GuideCommandLine {
  public:
    // `arguments` are those after "--guide". The exit code.
    static int run(int& argc, char** argv, const QStringList& arguments);
};
