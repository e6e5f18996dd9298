#pragma once

#include <QString>

// The folder of the last file the author chose in a file dialog, kept in the program's
// settings (section "Dossiers", entry "Dernier"), so that the next file dialog, in this
// session or the next, opens there.
class LastFolder {
  public:
    // The folder while it still exists; empty otherwise, and the dialog opens where it
    // likes.
    static QString folder();
    // Keeps the folder of a file the author has just chosen.
    static void remember(const QString& chosenFile);
};
