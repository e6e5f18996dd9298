#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;
class Tour;

// The editor's "&Exporter..." (Ctrl+E, and the export button of the "Commandes" pane):
// the saved current tour becomes an HTML folder beside its file, made from the chosen
// template, then the author may open it in the browser. A folder the export must not
// touch is told in a plain box that offers to choose another one; failures the author
// can act on (a full disk, a refused permission, a missing template) are told in one
// plain box; anything else goes through the error convention. The main window only
// starts it.
class ExportTourAction {
  public:
    // Hands a page to the desktop's browser; false when nothing could open it.
    using UrlOpener = std::function<bool(const QUrl&)>;
    // Saves the current tour as the Save command does; the export goes on only when the
    // tour is then saved and unmodified.
    using TourSaver = std::function<void()>;

    explicit ExportTourAction(QWidget* parent, UrlOpener open = desktopOpener(),
                              TourSaver save = {});

    // Exports CurrentTour. False when the command was given up after an error.
    bool run();

    // The template exports use until the author chooses one: the installed default,
    // found from the build tree as well.
    static QString defaultTemplate();
    static UrlOpener desktopOpener();

  private:
    bool savedFirst(const Tour& tour);
    void exportTour(const Tour& tour);
    // Runs the export into `folder` behind the progress dialog; true when it was done.
    bool exportInto(const Tour& tour, const QString& folder, const QString& templatePath,
                    QStringList& skipped);
    void offerToOpen(const QString& page, const QStringList& skipped);

    QWidget* m_parent;
    UrlOpener m_open;
    TourSaver m_save;
};
