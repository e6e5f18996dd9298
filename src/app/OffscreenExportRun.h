#pragma once

#include <QString>
#include <cstdio>
#include <functional>

// What the command line's exports share: one line on a standard stream, and the export
// run with the editor's controls drawing off screen, each failure told on the standard
// error in one French line.
class OffscreenExportRun {
  public:
    // `text` and a new line on `to`, at once; Windows line ends become plain ones.
    static void say(FILE* to, QString text);
    // The exit code of `work`, or 1 once its failure is told.
    static int run(int& argc, char** argv, const std::function<int()>& work);
};
