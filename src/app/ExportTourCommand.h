#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;
class Tour;

// The editor's "&Exporter..." (Ctrl+E, and the export button of the "Commandes" pane):
// the saved current tour becomes an HTML folder beside its file, made from the chosen
// template, then the author may open it in the browser. It runs under the error
// convention; the main window only starts it.
class ExportTourCommand {
  public:
    // Hands a page to the desktop's browser; false when nothing could open it.
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit ExportTourCommand(QWidget* parent, UrlOpener open = desktopOpener());

    // Exports CurrentTour. False when the command was given up after an error.
    bool run();

    // The template exports use until the author chooses one: the installed default,
    // found from the build tree as well.
    static QString defaultTemplate();
    static UrlOpener desktopOpener();

  private:
    void exportTour(const Tour& tour);
    void offerToOpen(const QString& page);

    QWidget* m_parent;
    UrlOpener m_open;
};
