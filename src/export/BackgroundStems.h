#pragma once

#include <QHash>
#include <QString>
#include <vector>

class Slide;

// The stem of each exported slide's background file (stem_bk.png). Slides showing the
// same stored picture, unmarked, share the picture's key; a slide of plain colour, or one
// whose highlights or hidden areas mark its background, has a file of its own under its
// key. Keys of slides and of pictures may be equal, so a stem already taken by another
// background gets digits appended until it is free: two backgrounds never share a file,
// and a hidden area's pixels never reach a slide through another's file.
class BackgroundStems {
  public:
    explicit BackgroundStems(const std::vector<const Slide*>& slides);

    // The stem of a slide among those given.
    QString of(const Slide& s) const;

  private:
    QHash<const Slide*, QString> m_stems;
};
