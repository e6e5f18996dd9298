#include "model/SlideEdits.h"

#include "model/DeleteSlideCommand.h"
#include "model/InsertSlideCommand.h"
#include "model/MoveSlideCommand.h"
#include "model/ReplaceCursorCommand.h"
#include "model/SlideValueCommand.h"
#include "model/Tour.h"
#include "model/WebAddress.h"

namespace {

PeloramaError refused(const QString& why) {
    return PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"), why);
}

// How one kind of rectangle is named in the undo menu and kept in the extras.
template <typename T>
struct MarkList;

template <>
struct MarkList<SlideExtras::Link> {
    static constexpr int MergeId = SlideEdits::LinkChange;
    static QString of() { return QStringLiteral("du lien"); }
    static QList<SlideExtras::Link> get(const SlideExtras& e) { return e.links(); }
    static void set(SlideExtras& e, const QList<SlideExtras::Link>& v) { e.setLinks(v); }
};

template <>
struct MarkList<SlideExtras::Highlight> {
    static constexpr int MergeId = SlideEdits::HighlightChange;
    static QString of() { return QStringLiteral("du cadre"); }
    static QList<SlideExtras::Highlight> get(const SlideExtras& e) { return e.highlights(); }
    static void set(SlideExtras& e, const QList<SlideExtras::Highlight>& v) { e.setHighlights(v); }
};

template <>
struct MarkList<SlideExtras::HiddenArea> {
    static constexpr int MergeId = SlideEdits::HiddenAreaChange;
    static QString of() { return QStringLiteral("de la zone masquée"); }
    static QList<SlideExtras::HiddenArea> get(const SlideExtras& e) { return e.hiddenAreas(); }
    static void set(SlideExtras& e, const QList<SlideExtras::HiddenArea>& v) {
        e.setHiddenAreas(v);
    }
};

void check(const SlideExtras::Link& link) {
    if (link.area.isEmpty()) throw refused(QStringLiteral("Le lien n'a pas de surface."));
    if (link.target == SlideExtras::Link::Target::Web) {
        const QString why = WebAddress::refusal(link.url);
        if (!why.isEmpty()) throw refused(QStringLiteral("Adresse refusée : ") + why);
    }
    if (link.target == SlideExtras::Link::Target::Slide && link.slideKey.isEmpty())
        throw refused(QStringLiteral("Le lien ne nomme aucune vue."));
}

void check(const SlideExtras::Highlight& h) {
    if (h.area.isEmpty()) throw refused(QStringLiteral("Le cadre n'a pas de surface."));
}

void check(const SlideExtras::HiddenArea& hidden) {
    if (hidden.area.isEmpty()) throw refused(QStringLiteral("La zone masquée n'a pas de surface."));
    if (hidden.blockSize < 2)
        throw refused(QStringLiteral("Les carrés d'une zone masquée font au moins 2 pixels."));
}

using ExtrasWriter = void (*)(Slide&, const SlideExtras&);

// A command on one part of a slide's extras: `get` reads it, `set` writes it into a copy
// that `write` gives the slide.
template <typename T>
SlideEdits::Command extrasPart(Tour& tour, const QString& text, const QString& key,
                               T (*get)(const SlideExtras&), void (*set)(SlideExtras&, const T&),
                               T value, ExtrasWriter write, int mergeId = -1, quint64 gesture = 0) {
    return std::make_unique<SlideValueCommand<T>>(
        tour, text, key, [get](const Slide& s) { return get(s.extras()); },
        [set, write](Slide& s, const T& v) {
            SlideExtras extras = s.extras();
            set(extras, v);
            write(s, extras);
        },
        std::move(value), mergeId, gesture);
}

template <typename T>
SlideEdits::Command markList(Tour& tour, const QString& text, const QString& key, QList<T> list,
                             ExtrasWriter write, quint64 gesture = 0) {
    using M = MarkList<T>;
    return extrasPart<QList<T>>(tour, text, key, M::get, M::set, std::move(list), write,
                                gesture ? M::MergeId : -1, gesture);
}

template <typename T>
void checkIndex(const QList<T>& list, int index) {
    if (index < 0 || index >= list.size())
        throw refused(QStringLiteral("Élément %1 absent de la vue.").arg(index + 1));
}

template <typename T>
SlideEdits::Command addMark(Tour& tour, const SlideExtras& extras, const QString& key,
                            const T& mark, ExtrasWriter write) {
    check(mark);
    QList<T> list = MarkList<T>::get(extras);
    list.append(mark);
    return markList(tour, QStringLiteral("l'ajout ") + MarkList<T>::of(), key, list, write);
}

template <typename T>
SlideEdits::Command changeMark(Tour& tour, const SlideExtras& extras, const QString& key, int index,
                               const T& mark, ExtrasWriter write, quint64 gesture) {
    check(mark);
    QList<T> list = MarkList<T>::get(extras);
    checkIndex(list, index);
    T moved = list[index];
    moved.area = mark.area;
    const QString what =
        moved == mark ? QStringLiteral("le déplacement ") : QStringLiteral("la modification ");
    list[index] = mark;
    return markList(tour, what + MarkList<T>::of(), key, list, write, gesture);
}

template <typename T>
SlideEdits::Command removeMark(Tour& tour, const SlideExtras& extras, const QString& key, int index,
                               ExtrasWriter write) {
    QList<T> list = MarkList<T>::get(extras);
    checkIndex(list, index);
    list.removeAt(index);
    return markList(tour, QStringLiteral("la suppression ") + MarkList<T>::of(), key, list, write);
}

template <typename T>
SlideEdits::Command value(Tour& tour, const QString& text, const QString& key,
                          typename SlideValueCommand<T>::Getter get,
                          typename SlideValueCommand<T>::Setter set, T v, int mergeId = -1,
                          quint64 gesture = 0, const QString& focus = QString()) {
    return std::make_unique<SlideValueCommand<T>>(tour, text, key, std::move(get), std::move(set),
                                                  std::move(v), mergeId, gesture, focus);
}

QString shownOrHidden(bool visible, const char* what) {
    return (visible ? QStringLiteral("l'affichage ") : QStringLiteral("le masquage ")) +
           QString::fromUtf8(what);
}

}  // namespace

Cursor& SlideEdits::cursorOf(Slide& s) {
    if (!s.hasCursor() || !s.cursorRecord())
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Cette vue n'a pas de curseur."));
    return *s.cursorRecord();
}

SlideEdits::Command SlideEdits::newSlide(Tour& tour, const QString& beforeKey) {
    auto slide = std::make_shared<Slide>(&tour, tour.MakeKey(), tour.slideDefaults());
    return std::make_unique<InsertSlideCommand>(tour, QStringLiteral("l'ajout d'une vue"),
                                                std::move(slide), beforeKey);
}

SlideEdits::Command SlideEdits::duplicateSlide(Tour& tour, const QString& key) {
    const Slide& source = *tour.slides()->Item(key);
    const Slide* next = source.nextSlide();
    return std::make_unique<InsertSlideCommand>(tour, QStringLiteral("la duplication de la vue"),
                                                makeDuplicate(tour, source),
                                                next ? next->key() : QString());
}

SlideEdits::Command SlideEdits::deleteSlide(Tour& tour, const QString& key) {
    return std::make_unique<DeleteSlideCommand>(tour, QStringLiteral("la suppression de la vue"),
                                                key);
}

SlideEdits::Command SlideEdits::copySlide(Tour& tour, const QString& key,
                                          const QString& beforeKey) {
    return std::make_unique<InsertSlideCommand>(
        tour, QStringLiteral("la copie de la vue"), makeCopy(tour, *tour.slides()->Item(key)),
        beforeKey, SlideImages::Held{}, InsertSlideCommand::Announce::Copied);
}

SlideEdits::Command SlideEdits::moveSlide(Tour& tour, const QString& key,
                                          const QString& beforeKey) {
    return std::make_unique<MoveSlideCommand>(tour, QStringLiteral("le déplacement de la vue"), key,
                                              beforeKey);
}

SlideEdits::Command SlideEdits::setMasked(Tour& tour, const QString& key, bool masked) {
    return value<bool>(
        tour, shownOrHidden(!masked, "de la vue"), key, [](const Slide& s) { return s.Masked(); },
        [](Slide& s, const bool& v) { s.setMasked(v); }, masked);
}

SlideEdits::Command SlideEdits::setBalloonVisible(Tour& tour, const QString& key, bool visible) {
    return value<bool>(
        tour, shownOrHidden(visible, "de la bulle"), key,
        [](const Slide& s) { return s.myBalloon()->visible(); },
        [](Slide& s, const bool& v) { s.balloonRecord()->setVisible(v); }, visible);
}

SlideEdits::Command SlideEdits::setNoteVisible(Tour& tour, const QString& key, bool visible) {
    return value<bool>(
        tour, shownOrHidden(visible, "de la note"), key,
        [](const Slide& s) { return s.myNote()->visible(); },
        [](Slide& s, const bool& v) { s.noteRecord()->setVisible(v); }, visible);
}

SlideEdits::Command SlideEdits::setCursorVisible(Tour& tour, const QString& key, bool visible) {
    return value<bool>(
        tour, shownOrHidden(visible, "du curseur"), key,
        [](const Slide& s) { return s.myCursor() && s.myCursor()->visible(); },
        [](Slide& s, const bool& v) { cursorOf(s).setVisible(v); }, visible);
}

SlideEdits::Command SlideEdits::setBalloonGeometry(Tour& tour, const QString& key,
                                                   const QRect& geometry, quint64 gesture,
                                                   bool resized) {
    return value<QRect>(
        tour,
        resized ? QStringLiteral("le redimensionnement de la bulle")
                : QStringLiteral("le déplacement de la bulle"),
        key,
        [](const Slide& s) {
            const Balloon& b = *s.myBalloon();
            return QRect(b.x(), b.y(), b.BalWidth(), b.BalHeight());
        },
        [](Slide& s, const QRect& r) {
            Balloon& b = *s.balloonRecord();
            b.setX(r.x());
            b.setY(r.y());
            b.setWidth(r.width());
            b.setHeight(r.height());
        },
        geometry, BalloonGeometry, gesture);
}

SlideEdits::Command SlideEdits::setNoteGeometry(Tour& tour, const QString& key,
                                                const QRect& geometry, quint64 gesture,
                                                bool resized) {
    return value<QRect>(
        tour,
        resized ? QStringLiteral("le redimensionnement de la note")
                : QStringLiteral("le déplacement de la note"),
        key,
        [](const Slide& s) {
            const Note& n = *s.myNote();
            return QRect(n.x(), n.y(), n.noteWidth(), n.noteHeight());
        },
        [](Slide& s, const QRect& r) {
            Note& n = *s.noteRecord();
            n.setX(r.x());
            n.setY(r.y());
            n.setWidth(r.width());
            n.setHeight(r.height());
        },
        geometry, NoteGeometry, gesture);
}

SlideEdits::Command SlideEdits::setBalloonArrow(Tour& tour, const QString& key, qint32 position,
                                                qint32 size) {
    return value<QPoint>(
        tour, QStringLiteral("la flèche de la bulle"), key,
        [](const Slide& s) {
            return QPoint(s.myBalloon()->ArrowPos(), s.myBalloon()->ArrowSize());
        },
        [](Slide& s, const QPoint& v) {
            s.balloonRecord()->setArrowPos(v.x());
            s.balloonRecord()->setArrowSize(v.y());
        },
        QPoint(position, size));
}

SlideEdits::Command SlideEdits::setBalloonColor(Tour& tour, const QString& key, qint32 color) {
    return value<qint32>(
        tour, QStringLiteral("la couleur de la bulle"), key,
        [](const Slide& s) { return s.myBalloon()->color(); },
        [](Slide& s, const qint32& v) { s.balloonRecord()->setColor(v); }, color);
}

SlideEdits::Command SlideEdits::setNoteColor(Tour& tour, const QString& key, qint32 color) {
    return value<qint32>(
        tour, QStringLiteral("la couleur de la note"), key,
        [](const Slide& s) { return s.myNote()->color(); },
        [](Slide& s, const qint32& v) { s.noteRecord()->setColor(v); }, color);
}

SlideEdits::Command SlideEdits::setBackgroundColor(Tour& tour, const QString& key, qint32 color) {
    return value<qint32>(
        tour, QStringLiteral("la couleur de fond"), key, [](const Slide& s) { return s.bkColor(); },
        [](Slide& s, const qint32& v) { s.setBkColor(v); }, color);
}

SlideEdits::Command SlideEdits::setBalloonText(Tour& tour, const QString& key, const QString& rtf,
                                               quint64 session) {
    return value<QString>(
        tour, QStringLiteral("la saisie dans la bulle"), key,
        [](const Slide& s) { return s.myBalloon()->rtfText(); },
        [](Slide& s, const QString& v) { s.balloonRecord()->setRtfText(v); }, rtf, BalloonText,
        session);
}

SlideEdits::Command SlideEdits::setNoteText(Tour& tour, const QString& key, const QString& rtf,
                                            quint64 session) {
    return value<QString>(
        tour, QStringLiteral("la saisie dans la note"), key,
        [](const Slide& s) { return s.myNote()->rtfText(); },
        [](Slide& s, const QString& v) { s.noteRecord()->setRtfText(v); }, rtf, NoteText, session);
}

QPoint SlideEdits::cursorPosition(const Slide& s) {
    return s.myCursor() ? QPoint(s.myCursor()->x(), s.myCursor()->y()) : QPoint();
}

void SlideEdits::placeCursor(Slide& s, const QPoint& p) {
    Cursor& c = cursorOf(s);
    c.setX(p.x());
    c.setY(p.y());
}

SlideEdits::Command SlideEdits::moveCursor(Tour& tour, const QString& key, QPoint position,
                                           quint64 gesture) {
    return value<QPoint>(tour, QStringLiteral("le déplacement du curseur"), key, cursorPosition,
                         placeCursor, position, CursorPosition, gesture);
}

SlideEdits::Command SlideEdits::moveDestination(Tour& tour, const QString& key, QPoint position,
                                                quint64 gesture) {
    // The destination is the next slide's cursor; the author stays on this slide.
    const Slide* next = tour.slides()->Item(key)->nextSlide();
    if (!next)
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Cette vue est la dernière du tour."));
    return value<QPoint>(tour, QStringLiteral("le déplacement de la destination du curseur"),
                         next->key(), cursorPosition, placeCursor, position, DestinationPosition,
                         gesture, key);
}

SlideEdits::Command SlideEdits::alignCursor(Tour& tour, const QString& key, QPoint position) {
    return value<QPoint>(tour, QStringLiteral("l'alignement du curseur"), key, cursorPosition,
                         placeCursor, position);
}

SlideEdits::Command SlideEdits::copyBalloon(Tour& tour, const QString& fromKey,
                                            const QString& toKey) {
    return value<Balloon::State>(
        tour, QStringLiteral("la copie de la bulle"), toKey,
        [](const Slide& s) { return s.myBalloon()->state(); },
        [](Slide& s, const Balloon::State& v) { s.balloonRecord()->setState(v); },
        tour.slides()->Item(fromKey)->myBalloon()->state(), -1, 0, fromKey);
}

SlideEdits::Command SlideEdits::copyNote(Tour& tour, const QString& fromKey, const QString& toKey) {
    return value<Note::State>(
        tour, QStringLiteral("la copie de la note"), toKey,
        [](const Slide& s) { return s.myNote()->state(); },
        [](Slide& s, const Note::State& v) { s.noteRecord()->setState(v); },
        tour.slides()->Item(fromKey)->myNote()->state(), -1, 0, fromKey);
}

SlideEdits::Command SlideEdits::copyCursor(Tour& tour, const QString& fromKey,
                                           const QString& toKey) {
    Slide& from = *tour.slides()->Item(fromKey);
    return std::make_unique<ReplaceCursorCommand>(tour, QStringLiteral("la copie du curseur"),
                                                  toKey, cursorOf(from).state(), std::nullopt,
                                                  fromKey);
}

SlideEdits::Command SlideEdits::setExtras(Tour& tour, const QString& key,
                                          const SlideExtras& extras) {
    return value<SlideExtras>(
        tour, QStringLiteral("la modification des données de la vue"), key,
        [](const Slide& s) { return s.extras(); },
        [](Slide& s, const SlideExtras& v) { s.setExtras(v); }, extras);
}

SlideEdits::Command SlideEdits::setClick(Tour& tour, const QString& key,
                                         const std::optional<SlideExtras::Click>& click) {
    using Click = std::optional<SlideExtras::Click>;
    editableExtras(tour, key);
    return extrasPart<Click>(
        tour, QStringLiteral("le clic de la vue"), key,
        [](const SlideExtras& e) -> Click { return e.click(); },
        [](SlideExtras& e, const Click& v) { e.setClick(v); }, click, writeExtras);
}

const SlideExtras& SlideEdits::editableExtras(Tour& tour, const QString& key) {
    const SlideExtras& extras = tour.slides()->Item(key)->extras();
    if (!extras.newerBlock().isEmpty())
        throw refused(
            QStringLiteral("Cette vue garde des données d'une version plus récente du "
                           "programme."));
    return extras;
}

SlideEdits::Command SlideEdits::setDisplayTime(Tour& tour, const QString& key,
                                               std::optional<int> ms) {
    editableExtras(tour, key);
    if (ms && (*ms < SlideExtras::MinDisplayTime || *ms > SlideExtras::MaxDisplayTime))
        throw refused(QStringLiteral("La durée d'une vue va de %1 à %2 secondes.")
                          .arg(SlideExtras::MinDisplayTime / 1000.0)
                          .arg(SlideExtras::MaxDisplayTime / 1000));
    return extrasPart<std::optional<int>>(
        tour, QStringLiteral("la durée de la vue"), key,
        [](const SlideExtras& e) -> std::optional<int> { return e.displayTime(); },
        [](SlideExtras& e, const std::optional<int>& v) { e.setDisplayTime(v); }, ms, writeExtras);
}

void SlideEdits::writeExtras(Slide& s, const SlideExtras& extras) {
    s.setExtras(extras);
}

using Link = SlideExtras::Link;
using Highlight = SlideExtras::Highlight;
using HiddenArea = SlideExtras::HiddenArea;

SlideEdits::Command SlideEdits::addLink(Tour& tour, const QString& key, const Link& link) {
    return addMark(tour, editableExtras(tour, key), key, link, writeExtras);
}

SlideEdits::Command SlideEdits::changeLink(Tour& tour, const QString& key, int index,
                                           const Link& link, quint64 gesture) {
    return changeMark(tour, editableExtras(tour, key), key, index, link, writeExtras, gesture);
}

SlideEdits::Command SlideEdits::removeLink(Tour& tour, const QString& key, int index) {
    return removeMark<Link>(tour, editableExtras(tour, key), key, index, writeExtras);
}

SlideEdits::Command SlideEdits::addHighlight(Tour& tour, const QString& key,
                                             const Highlight& highlight) {
    return addMark(tour, editableExtras(tour, key), key, highlight, writeExtras);
}

SlideEdits::Command SlideEdits::changeHighlight(Tour& tour, const QString& key, int index,
                                                const Highlight& highlight, quint64 gesture) {
    return changeMark(tour, editableExtras(tour, key), key, index, highlight, writeExtras, gesture);
}

SlideEdits::Command SlideEdits::removeHighlight(Tour& tour, const QString& key, int index) {
    return removeMark<Highlight>(tour, editableExtras(tour, key), key, index, writeExtras);
}

SlideEdits::Command SlideEdits::addHiddenArea(Tour& tour, const QString& key,
                                              const HiddenArea& area) {
    return addMark(tour, editableExtras(tour, key), key, area, writeExtras);
}

SlideEdits::Command SlideEdits::changeHiddenArea(Tour& tour, const QString& key, int index,
                                                 const HiddenArea& area, quint64 gesture) {
    return changeMark(tour, editableExtras(tour, key), key, index, area, writeExtras, gesture);
}

SlideEdits::Command SlideEdits::removeHiddenArea(Tour& tour, const QString& key, int index) {
    return removeMark<HiddenArea>(tour, editableExtras(tour, key), key, index, writeExtras);
}

std::shared_ptr<Slide> SlideEdits::makeCopy(Tour& tour, const Slide& source) {
    std::unique_ptr<Cursor> cursor;
    if (source.hasCursor() && source.myCursor())
        cursor = std::make_unique<Cursor>(source.myCursor()->state());
    auto copy = std::make_shared<Slide>(&tour, tour.MakeKey(), tour.slideDefaults(),
                                        source.bkImageRef(), std::move(cursor));
    copy->setBkColor(source.bkColor());
    copy->setHasCursor(source.hasCursor());
    copy->setExtras(source.extras());
    return copy;
}

std::shared_ptr<Slide> SlideEdits::makeDuplicate(Tour& tour, const Slide& source) {
    // A duplicate of a colour-only slide takes the tour's colour, not the original's.
    if (!source.bkImageRef().isEmpty()) return makeCopy(tour, source);
    auto duplicate = std::make_shared<Slide>(&tour, tour.MakeKey(), tour.slideDefaults());
    duplicate->setExtras(source.extras());
    return duplicate;
}
