#pragma once

#include <gsf/gsf-input.h>

#include <QString>

// A libgsf input on a file read with positioned reads. Large reads go straight from the
// file into the caller's array; small ones (tables, directory entries, value headers)
// are served from a small read-ahead buffer. Copies made for the elements of a compound
// file share one descriptor. Unlike a mapped file, a file cut short by another program
// while we read it only makes the read fail.
class PreadGsfInput {
  public:
    // A new reference on an input for `path`, or null with `error` set.
    static GsfInput* open(const QString& path, QString& error);
};
