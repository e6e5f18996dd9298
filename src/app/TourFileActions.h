#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Opening and saving the current tour: the file dialogs, the save question, the version
// question, the backup of the previous file and the messages of every failure. The main
// window calls these and refreshes itself on the signals.
class TourFileActions : public QObject {
    Q_OBJECT
  public:
    explicit TourFileActions(QWidget* owner, QObject* parent = nullptr);

    // An empty path lets the author choose the file.
    void ReadTourFile(const QString& strCmdFile);
    void SaveTourFile(bool saveAs);
    // True when the caller must give up what it was about to do.
    bool SaveIfTourDirty();

    static QString versionQuestion(qint16 major, qint16 minor);

  signals:
    // A tour was read and is about to replace the current one: let go of it.
    void tourAboutToBeReplaced();
    // A tour was read and is now current.
    void tourOpened();
    // The file could not be read, and the author has been told why.
    void tourNotRead(const QString& path);
    // The current tour was saved under a (possibly new) name.
    void tourSaved();

  private:
    QWidget* m_owner;
};
