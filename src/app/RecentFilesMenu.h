#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

// The recent tours as items of a menu, "&1 /chemin/tour.plr" to "&8 ...", placed before
// a given item (the "&Fichier" menu's "&Quitter") with a separator of their own between
// them and it. Items without a tour, and the separator when there is none, are hidden.
class RecentFilesMenu : public QObject {
    Q_OBJECT
  public:
    RecentFilesMenu(QMenu* menu, QAction* before, QObject* parent = nullptr);

    // The item of a 1-based number; nullptr outside 1..RecentFiles::MaxCount.
    QAction* item(int number) const;
    // Shows the list as stored now.
    void refresh();
    // Adds to the list or takes from it, then shows it.
    void add(const QString& path);
    void remove(const QString& path);

    // "&3 /home/jo/demo.plr"; a very long path keeps its beginning and its file name.
    static QString caption(int number, const QString& path);

  signals:
    void chosen(const QString& path);

  private:
    QList<QAction*> m_items;
    QAction* m_separator = nullptr;
};
