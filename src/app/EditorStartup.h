#pragma once

// Start-up of the editor: seeds the keys' generator, clears the tour, registers the drag
// format, installs the French texts, message boxes and dialogs, shows the main window and
// opens the tour named on the command line. Returns the program's exit code.
class EditorStartup {
  public:
    static int run(int argc, char** argv);
};
