#pragma once

#include <QString>
#include <QStringList>

// Where the program's data (help guide, icons, the default template) is found at run
// time: beside an installed program in ../share/pelorama, in the install data folder,
// and, for a program run from its build tree only, in the source tree that a file left
// beside the built program names. The first folder holding the file wins.
class DataPaths {
  public:
    // The file beside a built program that names the source tree's data folder; an
    // install never copies it.
    static constexpr const char* BuildTreeMarker = "pelorama-source-share";

    // The data folders in the order they are searched.
    static QStringList folders();
    // The full path of a file relative to a data folder ("help/index.html"); empty when
    // no folder holds it.
    static QString find(const QString& relativePath);
};
