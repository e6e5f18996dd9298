#pragma once

#include <QString>

class Slide;

// A slide named in one short line, for lists where the author picks one: its number and
// the first words it shows.
class SlideSummary {
  public:
    static constexpr int MaxWords = 40;  // characters

    // "N — first words", "(vue masquée)" after a masked slide's; N counts from 1.
    static QString label(int position, const Slide& slide);
    // The start of the balloon's text, else of the note's, on one line; empty when the
    // slide shows neither.
    static QString firstWords(const Slide& slide);
};
