#include "export/TourExporter.h"

#include <QFileInfo>
#include <QThread>

#include "export/EncoderPool.h"
#include "export/ExportFiles.h"
#include "export/ExportFolder.h"
#include "export/ExportTemplate.h"
#include "export/SlideImageWriter.h"
#include "export/SlideTextsScript.h"
#include "export/SlidesScript.h"
#include "export/StagingFolder.h"
#include "frame/Trace.h"
#include "model/Tour.h"

TourExporter::TourExporter(const Tour& tour, SlideAnnotationRenderer& renderer)
    : m_tour(tour), m_renderer(renderer) {}

TourExporter::Outcome TourExporter::run(const Request& request, const Progress& progress) {
    Trace trace(request.folder, request.templatePath);
    // A template without its placeholder fails before any slide is drawn.
    const std::optional<ExportTemplate> page = ExportTemplate::load(request.templatePath);

    StagingFolder staging(request.folder);
    const QString folder = staging.path();
    const auto inFolder = [&](const QString& name) { return folder + QLatin1Char('/') + name; };

    {
        EncoderPool pool(request.encoderThreads > 0 ? request.encoderThreads
                                                    : QThread::idealThreadCount());
        SlideImageWriter images(m_tour, m_renderer, pool, folder);
        const std::vector<const Slide*> slides = SlidesScript::exportedSlides(m_tour);
        const int total = int(slides.size());
        for (int i = 0; i < total; ++i) {
            images.write(*slides[std::size_t(i)]);
            if (progress && !progress(i + 1, total)) return Outcome::Interrupted;
        }
        pool.finish();
    }

    // The export's own files go last, so that a companion file cannot replace them.
    if (page)
        for (const QString& companion : page->companionFiles())
            ExportFiles::copy(companion, inFolder(QFileInfo(companion).fileName()));
    const QByteArray script = SlidesScript::bytes(m_tour);
    ExportFiles::write(inFolder(request.baseName + QStringLiteral(".txt")), script);
    if (page) {
        const QByteArray texts =
            page->wantsTexts() ? SlideTextsScript::bytes(m_tour) : QByteArray();
        ExportFiles::write(inFolder(request.baseName + QStringLiteral(".htm")),
                           page->page(script, texts));
    }
    ExportFolder::mark(folder);

    if (!staging.commit()) return Outcome::FolderNotReplaced;
    return page ? Outcome::Done : Outcome::TemplateMissing;
}
