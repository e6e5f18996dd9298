#pragma once

// What holds a slide's records (its balloon, note and cursor) and is told of each of
// their changes: a direct call rather than a dozen signal connections per slide, which a
// tour of a thousand slides would make and break on every open and close.
class RecordOwner {
  public:
    virtual void recordChanged(bool text) = 0;

  protected:
    ~RecordOwner() = default;
};
