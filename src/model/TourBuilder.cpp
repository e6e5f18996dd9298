#include "model/TourBuilder.h"

#include "frame/PeloramaError.h"

TourBuilder::TourBuilder() : m_tour(std::make_unique<Tour>()) {}

TourBuilder::~TourBuilder() = default;

std::unique_ptr<Tour> TourBuilder::finish() {
    markBuilt();
    return std::move(m_tour);
}

void TourBuilder::markBuilt() {
    m_tour->m_undo.clear();
    m_tour->m_undo.setClean();
}

void TourBuilder::setVersion(qint16 major, qint16 minor) {
    m_tour->setVersion(major, minor);
}
void TourBuilder::setFileName(const QString& path) {
    m_tour->m_fileName = path;
}
void TourBuilder::setOptions(const Tour::Options& options) {
    m_tour->setOptions(options);
}
void TourBuilder::setMyName(const QString& v) {
    m_tour->m_myName = v;
}
void TourBuilder::setDescription(const QString& v) {
    m_tour->m_description = v;
}
void TourBuilder::setSizeX(qint16 v) {
    m_tour->m_sizeX = v;
}
void TourBuilder::setSizeY(qint16 v) {
    m_tour->m_sizeY = v;
}
void TourBuilder::setSizeThumbX(qint16 v) {
    m_tour->m_sizeThumbX = v;
}
void TourBuilder::setSizeThumbY(qint16 v) {
    m_tour->m_sizeThumbY = v;
}
void TourBuilder::setBkColor(qint32 v) {
    m_tour->m_bkColor = v;
}
void TourBuilder::setBalloonColor(qint32 v) {
    m_tour->m_balloonColor = v;
}
void TourBuilder::setNoteColor(qint32 v) {
    m_tour->m_noteColor = v;
}
void TourBuilder::setDefFont(const StdFont& v) {
    m_tour->m_defFont = v;
}
void TourBuilder::setRtfDefEmptyText(const QString& v) {
    m_tour->m_rtfDefEmptyText = v;
}

const BkgdImage& TourBuilder::addBackground(const QString& key, const CompressedImage& picture,
                                            const CompressedImage& thumb, qint16 refCount) {
    auto image = std::make_shared<BkgdImage>(key, picture, thumb);
    m_tour->Bkgds()->add(image, refCount);
    return *image;
}

const BkgdImage& TourBuilder::addBackground(std::shared_ptr<BkgdImage> image, qint16 refCount) {
    m_tour->Bkgds()->add(image, refCount);
    return *image;
}

const cursorImage& TourBuilder::addCursorImage(const QString& key, const CompressedImage& picture,
                                               qint16 refCount) {
    auto image = std::make_shared<cursorImage>(key, picture);
    m_tour->CursorImages()->add(image, refCount);
    return *image;
}

void TourBuilder::addReference(const BkgdImage& image) {
    m_tour->Bkgds()->IncrRefCount(image.key());
}

void TourBuilder::addReference(const cursorImage& image) {
    m_tour->CursorImages()->IncrRefCount(image.key());
}

void TourBuilder::setRefCount(const BkgdImage& image, qint16 count) {
    const_cast<BkgdImage&>(image).setRefCount(count);
}

void TourBuilder::setRefCount(const cursorImage& image, qint16 count) {
    const_cast<cursorImage&>(image).setRefCount(count);
}

void TourBuilder::removeCursorImage(const QString& key) {
    m_tour->CursorImages()->m_items.remove(key);
}

Slide* TourBuilder::addSlide(const QString& key, const QString& before) {
    auto slide = std::make_shared<Slide>(m_tour.get(), key);
    m_tour->slides()->insert(slide, before);
    return slide.get();
}

void TourBuilder::appendSlide(std::shared_ptr<Slide> slide) {
    m_tour->slides()->append(slide);
}

void TourBuilder::reserveSlides(int count) {
    m_tour->slides()->reserve(count);
}

void TourBuilder::reserveBackgrounds(int count) {
    m_tour->Bkgds()->reserve(count);
}

void TourBuilder::SlideDraft::CreateFromCapture(const QString& imageKey,
                                                std::unique_ptr<Cursor> cursor) {
    m_s.m_hasCursor = cursor != nullptr;
    m_s.setMyCursor(std::move(cursor));
    m_s.setBkImageRef(imageKey);
}

void TourBuilder::SlideDraft::Init() {
    const Slide::Defaults defaults = m_s.tour()->slideDefaults();
    m_s.setMyBalloon(std::make_unique<Balloon>(Slide::newBalloon(defaults)));
    m_s.setMyNote(std::make_unique<Note>(Slide::newNote(defaults)));
    m_s.setMyCursor(nullptr);
    m_s.setBkImageRef(QString());
    m_s.setBkColor(defaults.bkColor);
}

Slide& TourBuilder::own(const Slide* s) const {
    // Only this tour's slides, and those it is about to take, are the builder's to change.
    if (!s || s->tour() != m_tour.get())
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Cette vue n'appartient pas au tour construit."));
    return const_cast<Slide&>(*s);
}

TourBuilder::SlideDraft TourBuilder::slide(const Slide* s) const {
    return SlideDraft(own(s));
}

TourBuilder::BalloonDraft TourBuilder::balloon(const Slide* s) const {
    return BalloonDraft(*own(s).balloonRecord());
}

TourBuilder::NoteDraft TourBuilder::note(const Slide* s) const {
    return NoteDraft(*own(s).noteRecord());
}

TourBuilder::CursorDraft TourBuilder::cursor(const Slide* s) const {
    Cursor* c = own(s).cursorRecord();
    if (!c)
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Cette vue n'a pas de curseur."));
    return CursorDraft(*c);
}
