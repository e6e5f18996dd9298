#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

// The pointers an author can put on a slide that has none: drawn here, at the usual
// pointer size (32 × 32), white with a black outline on a transparent background, each
// with the hot spot where the pointer acts (the arrow's tip, the finger's tip, the
// middle of the I-beam). Drawing is deterministic, so the same pointer always gives the
// same pixels and is stored once per tour.
namespace StandardPointers {

enum class Kind { Arrow, Hand, IBeam };

constexpr int Side = 32;

// In the order the menus offer them.
QList<Kind> all();
// The name the author reads: "Flèche", "Main", "Curseur texte".
QString name(Kind kind);
QImage image(Kind kind);
QPoint hotSpot(Kind kind);

}  // namespace StandardPointers
