#pragma once

#include "model/TextAnnotation.h"

// The note of a slide: a plain text annotation.
class Note : public TextAnnotation {
    Q_OBJECT
  public:
    // Everything the author sets on a note, as one value.
    struct State {
        qint32 x = 200;
        qint32 y = 50;
        qint32 width = 100;
        qint32 height = 80;
        QString rtfText;
        qint32 color = 0xFFFFFF;
        bool visible = false;
        bool operator==(const State&) const = default;
    };

    Note();
    // A note not on any slide yet.
    explicit Note(const State& state);

    State state() const;

    qint32 noteWidth() const { return width(); }
    qint32 noteHeight() const { return height(); }

  private:
    friend class SlideEdits;
    friend class TourBuilder;

    void setState(const State& state);
};
