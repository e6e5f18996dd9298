#pragma once

#include <QString>

// A new export is built in a hidden folder beside its final place and swapped in only
// once complete, so that an interrupted or failed export leaves the previous one exactly
// as it was. Dropping the object without commit() deletes the staging folder.
class StagingFolder {
  public:
    // Creates the staging folder beside `target` (and target's parent folders when they
    // are missing). Throws PeloramaError when it cannot.
    explicit StagingFolder(QString target);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const QString& path() const { return m_path; }
    const QString& target() const { return m_target; }

    // Puts the staged folder in the target's place, replacing whatever is there. False
    // when the old one cannot be moved away: it then stays as it was and the staged
    // export is deleted. Throws PeloramaError when the staged folder cannot take its
    // place (the old one is then put back).
    bool commit();

  private:
    QString siblingName(const QString& kind) const;

    QString m_target;
    QString m_path;
    bool m_committed = false;
};
