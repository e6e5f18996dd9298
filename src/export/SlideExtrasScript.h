#pragma once

#include <QString>
#include <QStringList>

class Slide;
class Tour;

// What the exported slides hold beyond their texts, for the page's player: a declaration,
// then one line per exported slide, in the slides script's order,
//
//     var slideExtras=[];
//     slideExtras[0]={"time":3500,"click":[40,50],"links":[{"area":[10,20,100,30],
//         "to":"next","wait":1,"name":"Vue suivante"}]};
//     slideExtras[1]={};
//
// (each entry on one line): "time" only for a fixed display time, "click" only for a
// slide made by a click, "links" only when it has any. A link goes "to" the "next"
// slide, to a "slide" by its index in the slides script, or to the "web" at its "url";
// "area" is x, y, width, height in slide pixels and "name" its accessible name. A page
// that does not read slideExtras is not bothered by it.
//
// Only what a visitor may follow is written: a link to a masked or missing slide goes to
// the next one, a link to an address WebAddress refuses is left out, and so is a link
// whose area lies off the slide. Strings are ASCII script literals (ScriptString).
class SlideExtrasScript {
  public:
    // Every line, without line ends.
    static QStringList lines(const Tour& tour);

    // The name of a link to the exported slide numbered `number` (from 1): the number,
    // then the first words of the slide's balloon, or else of its note.
    static QString slideLinkName(int number, const Slide& target);
};
