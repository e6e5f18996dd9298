#pragma once

#include <QString>
#include <functional>
#include <source_location>

// Where errors stop: the interface runs each of the author's commands (a menu item, a
// button, a key, a drag, a dialog's OK) and each start-up or file step through run().
// Lower layers only throw. A failure is logged with the recent calls and put to the
// author in the Abort / Retry / Ignore box titled with the command's trace name:
// Retry runs the whole command again, Ignore (or closing the box) gives it up, Abort
// ends the program once confirmed. Commands change the document only through
// exception-safe commands, so a failed command has left the document as it was.
//
//     void frmMain::Delete() {
//         ErrorEdge::run([&] { CurrentTour->run(std::make_unique<DeleteSlide>(...)); });
//     }
class ErrorEdge {
  public:
    // True when the command ran to its end, false when the author gave it up.
    static bool run(const std::function<void()>& command,
                    std::source_location where = std::source_location::current());
    // As run(), with arguments shown in the trace name: "frmMain.ReadTourFile(demo.plr)".
    static bool run(const QString& arguments, const std::function<void()>& command,
                    std::source_location where = std::source_location::current());

    // Runs f with no dialog and no log: the error number, or 0 when f succeeded.
    static qint32 quietly(const std::function<void()>& f);

    // For work no author asked for at that moment (painting, a layout): a failure is
    // written to the log, with the recent calls, and no dialog interrupts the author.
    // False when f failed.
    static bool logOnly(const std::function<void()>& f,
                        std::source_location where = std::source_location::current());
};
