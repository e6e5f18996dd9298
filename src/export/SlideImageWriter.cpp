#include "export/SlideImageWriter.h"

#include <QPainter>
#include <QRegularExpression>

#include "export/CursorGif.h"
#include "export/EncoderPool.h"
#include "export/ExportFiles.h"
#include "export/PngFile.h"
#include "export/SlideAnnotationRenderer.h"
#include "export/SlidesScript.h"
#include "frame/PeloramaError.h"
#include "imaging/OleColor.h"
#include "model/SlideMarksPainter.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"

namespace {

// Keys become file names. The reader lets only the program's own keys in (digits, a
// minus sign for a cursor); this stops anything else at the last step as well.
QString fileName(const QString& stem, const char* suffix) {
    static const QRegularExpression key(QStringLiteral("^-?[0-9]{1,64}$"));
    if (!key.match(stem).hasMatch())
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Clé d'image invalide : « %1 »").arg(stem.left(40)));
    return stem + QLatin1String(suffix);
}

// A fault met while writing a slide's images names the slide, as the author numbers it;
// a refusal of the file system keeps its own words and path.
template <typename Work>
void forSlide(int number, const Work& work) {
    try {
        work();
    } catch (const FileSystemError&) {
        throw;
    } catch (const PeloramaError& e) {
        throw PeloramaError(e.number(), e.source(),
                            QStringLiteral("Vue %1 : %2").arg(number).arg(e.description()));
    }
}

}  // namespace

SlideImageWriter::SlideImageWriter(const Tour& tour, SlideAnnotationRenderer& renderer,
                                   EncoderPool& pool, QString folder)
    : m_tour(tour),
      m_renderer(renderer),
      m_pool(pool),
      m_folder(std::move(folder)),
      m_size(tour.SizeX(), tour.SizeY()),
      m_stems(SlidesScript::exportedSlides(tour)) {}

QString SlideImageWriter::file(const QString& stem, const char* suffix) const {
    return m_folder + QLatin1Char('/') + fileName(stem, suffix);
}

QStringList SlideImageWriter::fileNames(const std::vector<const Slide*>& slides) {
    QStringList names;
    QSet<QString> seen;
    const auto add = [&](const QString& name) {
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    };
    const BackgroundStems stems(slides);
    for (const Slide* s : slides) {
        add(fileName(stems.of(*s), "_bk.png"));
        if (const Cursor* cursor = shownCursor(*s)) add(fileName(cursor->cursorKey(), "_c.gif"));
        if (s->myNote()->visible()) add(fileName(s->key(), "_n.png"));
        if (s->myBalloon()->visible()) add(fileName(s->key(), "_b.png"));
    }
    return names;
}

QImage SlideImageWriter::compose(const QImage& picture, const QColor& colour, QSize size) {
    if (picture.size() == size && !picture.hasAlphaChannel()) return picture;
    QImage slide(size, QImage::Format_RGB32);
    slide.fill(colour);
    if (!picture.isNull()) {
        QPainter painter(&slide);
        painter.drawImage(0, 0, picture);
    }
    return slide;
}

QImage SlideImageWriter::marked(const QImage& picture, const QColor& colour, QSize size,
                                const SlideExtras& extras) {
    QImage slide = compose(picture, colour, size);
    SlideMarksPainter::paint(slide, extras);
    return slide;
}

CompressedImage SlideImageWriter::storedBackground(const Tour& tour, const Slide& s) {
    if (s.bkImageRef().isEmpty()) return {};
    const BkgdImage* found = tour.Bkgds()->find(s.bkImageRef());
    if (!found)
        throw PeloramaError(
            ErrNo::InvalidPicture, QStringLiteral("Pelorama"),
            QStringLiteral("image de fond « %1 » absente du tour").arg(s.bkImageRef().left(40)));
    const BkgdImage& image = *found;
    return {image.pictureData(), image.CompressedSize(), image.OriginalSize()};
}

QImage SlideImageWriter::markedBackground(const Tour& tour, const Slide& s) {
    const CompressedImage stored = storedBackground(tour, s);
    return marked(stored.data.isEmpty() ? QImage() : stored.toPicture().image(),
                  OleColor::toQColor(s.bkColor()), QSize(tour.SizeX(), tour.SizeY()), s.extras());
}

const Cursor* SlideImageWriter::shownCursor(const Slide& s) {
    const Cursor* cursor = s.hasCursor() ? s.myCursor() : nullptr;
    return cursor && cursor->visible() ? cursor : nullptr;
}

CompressedImage SlideImageWriter::storedCursor(const Tour& tour, const Cursor& cursor) {
    const cursorImage* image = tour.CursorImages()->Item(cursor.cursorKey());
    if (!image)
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Image de curseur introuvable : ") + cursor.cursorKey());
    return {image->pictureData(), image->CompressedSize(), image->OriginalSize()};
}

QImage SlideImageWriter::shownCursorImage(const Tour& tour, const Slide& s) {
    const Cursor* cursor = shownCursor(s);
    if (!cursor) return {};
    const CompressedImage stored = storedCursor(tour, *cursor);
    return stored.data.isEmpty() ? QImage() : stored.toPicture().image();
}

const QImage& SlideImageWriter::backgroundOf(const Slide& s) {
    const QString stem = m_stems.of(s);
    if (stem != m_decodedStem || m_decoded.isNull()) {
        m_decoded = markedBackground(m_tour, s);
        m_decodedStem = stem;
    }
    return m_decoded;
}

void SlideImageWriter::write(const Slide& s, int number) {
    m_number = number;
    forSlide(number, [&] { writeImages(s); });
}

void SlideImageWriter::submit(std::function<void()> job) {
    m_pool.submit([number = m_number, job = std::move(job)] { forSlide(number, job); });
}

void SlideImageWriter::writeImages(const Slide& s) {
    const bool noteShown = s.myNote()->visible();
    const bool balloonShown = s.myBalloon()->visible();
    writeBackground(s, noteShown || balloonShown);
    writeCursor(s);
    if (noteShown) {
        const QImage note = m_renderer.renderNote(s, backgroundOf(s));
        submit([note, path = file(s.key(), "_n.png")] { PngFile::write(note, path); });
    }
    if (balloonShown) {
        const QImage balloon = m_renderer.renderBalloon(s, backgroundOf(s));
        submit([balloon, path = file(s.key(), "_b.png")] { PngFile::write(balloon, path); });
    }
}

void SlideImageWriter::writeBackground(const Slide& s, bool needed) {
    const QString path = file(m_stems.of(s), "_bk.png");
    if (m_written.contains(path)) return;
    m_written.insert(path);
    if (needed) {
        // The annotations need it here anyway: encode what was decoded.
        submit([image = backgroundOf(s), path] { PngFile::write(image, path); });
        return;
    }
    // Otherwise the worker decodes it too.
    submit([stored = storedBackground(m_tour, s), colour = OleColor::toQColor(s.bkColor()),
            size = m_size, extras = s.extras(), path] {
        const QImage picture = stored.data.isEmpty() ? QImage() : stored.toPicture().image();
        PngFile::write(marked(picture, colour, size, extras), path);
    });
}

void SlideImageWriter::writeCursor(const Slide& s) {
    const Cursor* cursor = shownCursor(s);
    if (!cursor) return;
    const QString path = file(cursor->cursorKey(), "_c.gif");
    if (m_written.contains(path)) return;
    m_written.insert(path);
    submit([stored = storedCursor(m_tour, *cursor), path] {
        const QImage picture = stored.toPicture().image();
        if (picture.isNull()) return;
        ExportFiles::write(path, CursorGif::encode(picture));
    });
}
