#pragma once

#include <QJsonObject>

class Tour;

// A tour described as one JSON object, field names as the file keeps them: what
// `pelorama --info` prints for scripts and support. Throws FileDamage when a picture's
// header is unreadable or contradicts its stored sizes.
class TourInfoJson {
  public:
    static QJsonObject describe(const Tour& tour);
};
