#pragma once

#include <QColor>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "export/BackgroundStems.h"
#include "imaging/CompressedImage.h"

class Cursor;
class EncoderPool;
class SlideExtras;
class Slide;
class SlideAnnotationRenderer;
class Tour;

// Writes the image files of the exported slides into a folder:
//
//   stem_bk.png   the background at 1:1 with the slide's hidden areas and highlights,
//                 once per stem (see BackgroundStems)
//   key_c.gif     the cursor image on the transparent key colour, once per cursor key,
//                 for a shown cursor (key = cursorKey)
//   key_n.png     the note over the background, for a shown note (key = slide key)
//   key_b.png     the balloon over the background, for a shown balloon
//
// Rendering stays on the calling (interface) thread; decoding the stored pictures and
// encoding the files go to the pool.
class SlideImageWriter {
  public:
    SlideImageWriter(const Tour& tour, SlideAnnotationRenderer& renderer, EncoderPool& pool,
                     QString folder);

    // Writes the images of s, the slide `number` of the tour (counted from 1, masked
    // slides included), which names it in any error.
    void write(const Slide& s, int number);

    // The names of the files write() makes for these slides, each once.
    static QStringList fileNames(const std::vector<const Slide*>& slides);

    // The slide's background as the viewer shows it: the picture at 1:1 over the slide's
    // colour, cut to the tour's size. Safe on any thread.
    static QImage compose(const QImage& picture, const QColor& colour, QSize size);
    // The same with the slide's hidden areas pixelated and highlights drawn: the
    // background every output shows. Safe on any thread.
    static QImage marked(const QImage& picture, const QColor& colour, QSize size,
                         const SlideExtras& extras);
    // The slide's stored background, nothing for a slide of plain colour. Throws
    // PeloramaError when the tour lacks it.
    static CompressedImage storedBackground(const Tour& tour, const Slide& s);
    // marked() of the slide's stored background, decoded.
    static QImage markedBackground(const Tour& tour, const Slide& s);
    // The cursor the slide shows; none when it has none or hides it.
    static const Cursor* shownCursor(const Slide& s);
    // The shown cursor's stored image. Throws PeloramaError when the tour lacks it.
    static CompressedImage storedCursor(const Tour& tour, const Cursor& cursor);
    // The image of the cursor the slide shows, decoded; null when it shows none. Throws
    // PeloramaError when the tour lacks it or it cannot be read.
    static QImage shownCursorImage(const Tour& tour, const Slide& s);

  private:
    void writeImages(const Slide& s);
    void submit(std::function<void()> job);
    QString file(const QString& stem, const char* suffix) const;
    const QImage& backgroundOf(const Slide& s);
    void writeBackground(const Slide& s, bool needed);
    void writeCursor(const Slide& s);

    const Tour& m_tour;
    SlideAnnotationRenderer& m_renderer;
    EncoderPool& m_pool;
    QString m_folder;
    QSize m_size;
    int m_number = 0;
    BackgroundStems m_stems;  // of the exported slides
    QSet<QString> m_written;
    // The last background decoded here: slides that share one follow each other.
    QString m_decodedStem;
    QImage m_decoded;
};
