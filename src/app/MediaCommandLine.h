#pragma once

#include <QStringList>

// pelorama --video TOUR.plr OUT.mp4|OUT.webm [--fps N]
// pelorama --gif TOUR.plr OUT.gif [--width N] [--max-size TAILLE]
//
// The editor's video and animated picture exports without a window. Progress goes to the
// standard error stream, the file's path to the standard output; any failure ends with
// its French message and a non-zero exit code. An existing OUT is replaced only when this
// program made it: nobody is there to confirm anything else.
class MediaCommandLine {
  public:
    // `arguments` are those after "--video" or "--gif". The exit code.
    static int runVideo(int& argc, char** argv, const QStringList& arguments);
    static int runGif(int& argc, char** argv, const QStringList& arguments);
};
