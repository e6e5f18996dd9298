#include "model/Tour.h"

#include <QGuiApplication>
#include <cmath>
#include <random>

#include "frame/Trace.h"

namespace {
std::mt19937_64& keyRandom() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}
}  // namespace

Tour::Tour() {
    Init();
    connect(&m_undo, &QUndoStack::indexChanged, this, [this] { emit CommandApplied(m_focus); });
}

// The commands refer to the slides and images: they go first.
Tour::~Tour() {
    m_undo.clear();
}

void Tour::seedRandom(quint64 seed) {
    keyRandom().seed(seed);
}

void Tour::Init() {
    Trace trace;
    m_undo.clear();
    m_twins.clear();
    m_myName = QStringLiteral("Nouveau Tour");
    m_description = QStringLiteral("Description du tour");
    m_fileName.clear();
    m_sizeX = 640;
    m_sizeY = 480;
    m_sizeThumbX = 80;
    m_sizeThumbY = 60;
    m_bkColor = 0xFFFF80;
    m_balloonColor = 0x80FF80;
    m_noteColor = 0x7FFFFF;
    m_defFont = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                    ? StdFont::fromQFont(QGuiApplication::font())
                    : StdFont();
    m_rtfDefEmptyText.clear();
    // The images go after the slides that refer to them.
    m_slides.reset();
    m_slides = std::make_unique<Slides>(this);
    m_bkgds = std::make_unique<BkgdImages>();
    m_cursorImages = std::make_unique<::CursorImages>();
    m_major = ProgramMajor;
    m_minor = ProgramMinor;
}

QString Tour::MakeKey() const {
    Trace trace;
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    return MakeKey(QDateTime::currentDateTime(), draw(keyRandom()));
}

QString Tour::MakeUnusedKey(const QSet<QString>& reserved) const {
    QString key;
    do {
        key = MakeKey();
    } while (reserved.contains(key) || m_bkgds->contains(key) || m_slides->find(key));
    return key;
}

QString Tour::MakeKey(const QDateTime& now, double random) {
    // Days since 30 December 1899 with the time of day as the fraction, to the second.
    static const QDate epoch(1899, 12, 30);
    const double days =
        double(epoch.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 1000 / 86400.0;
    double stamp = days * 1e10;
    // At most 15 significant digits, written without exponent or separator.
    if (stamp >= 1.0) {
        const int digits = int(std::floor(std::log10(stamp))) + 1;
        const double scale = std::pow(10.0, digits - 15);
        stamp = std::nearbyint(stamp / scale) * scale;
    }
    const QString datePart = QString::number(stamp, 'f', 0);
    const double randomPart = std::nearbyint(random * 1e9);  // ties to even
    return datePart + QString::number(randomPart, 'f', 0);
}

Tour::Options Tour::options() const {
    return {m_myName,       m_description, m_sizeX,   m_sizeY,          m_bkColor,
            m_balloonColor, m_noteColor,   m_defFont, m_rtfDefEmptyText};
}

void Tour::setOptions(const Options& options) {
    m_myName = options.myName;
    m_description = options.description;
    m_sizeX = options.sizeX;
    m_sizeY = options.sizeY;
    m_bkColor = options.bkColor;
    m_balloonColor = options.balloonColor;
    m_noteColor = options.noteColor;
    m_defFont = options.defFont;
    m_rtfDefEmptyText = options.rtfDefEmptyText;
}

Slide::Defaults Tour::slideDefaults() const {
    return {m_bkColor, m_balloonColor, m_noteColor, m_rtfDefEmptyText};
}

void Tour::markSaved(const QString& path) {
    m_fileName = path;
    m_undo.setClean();
}

void Tour::run(std::unique_ptr<QUndoCommand> command) {
    // The stack does the command before keeping it: a command that throws is not kept,
    // and the pointer here still owns it.
    m_undo.push(command.get());
    command.release();
}
