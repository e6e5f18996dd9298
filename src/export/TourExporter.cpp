#include "export/TourExporter.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include "export/EncoderPool.h"
#include "export/ExportFiles.h"
#include "export/ExportFolder.h"
#include "export/ExportRefused.h"
#include "export/ExportTemplate.h"
#include "export/SlideImageWriter.h"
#include "export/SlideTextsScript.h"
#include "export/SlidesScript.h"
#include "export/StagingFolder.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"

namespace {

// Checks what lies at the target; the files of an earlier export that the swap may
// remove, or a refusal.
QStringList replaceableFiles(const QString& folder, const ExportFolder::Context& context) {
    const ExportFolder::Verdict verdict = ExportFolder::check(folder, context);
    if (!ExportFolder::allowed(verdict))
        throw ExportRefused(ExportRefused::Kind::Folder, ExportFolder::refusal(verdict, folder));
    return verdict == ExportFolder::Verdict::ReplaceOwn ? ExportFolder::entries(folder)
                                                        : QStringList();
}

}  // namespace

TourExporter::TourExporter(const Tour& tour, SlideAnnotationRenderer& renderer)
    : m_tour(tour), m_renderer(renderer) {}

TourExporter::Outcome TourExporter::run(const Request& request, const Progress& progress) {
    Trace trace(request.folder, request.templatePath);
    m_skipped.clear();
    // Everything that can refuse the export does so before anything is written.
    const ExportTemplate page = ExportTemplate::load(request.templatePath);
    const ExportTemplate::Companions companions = page.companions();
    const std::vector<const Slide*> slides = SlidesScript::exportedSlides(m_tour);
    const QString pageName = request.baseName + QStringLiteral(".htm");
    const QString scriptName = request.baseName + QStringLiteral(".txt");

    ExportFolder::Context context{request.tourFile, request.templatePath,
                                  SlideImageWriter::fileNames(slides)};
    context.wouldWrite << pageName << scriptName;
    for (const QString& companion : companions.files)
        context.wouldWrite << QFileInfo(companion).fileName();
    replaceableFiles(request.folder, context);

    StagingFolder staging(request.folder);
    try {
        return build(staging, request, page, companions, context, progress);
    } catch (const FileSystemError& e) {
        // The author knows the export folder, not the hidden one it is built in.
        throw e.seenAs(staging.path(), request.folder);
    }
}

TourExporter::Outcome TourExporter::build(StagingFolder& staging, const Request& request,
                                          const ExportTemplate& page,
                                          const ExportTemplate::Companions& companions,
                                          const ExportFolder::Context& context,
                                          const Progress& progress) {
    const std::vector<const Slide*> slides = SlidesScript::exportedSlides(m_tour);
    const QString pageName = request.baseName + QStringLiteral(".htm");
    const QString scriptName = request.baseName + QStringLiteral(".txt");
    const QString folder = staging.path();
    const auto inFolder = [&](const QString& name) { return folder + QLatin1Char('/') + name; };

    {
        EncoderPool pool(request.encoderThreads > 0 ? request.encoderThreads
                                                    : QThread::idealThreadCount());
        SlideImageWriter images(m_tour, m_renderer, pool, folder);
        QHash<const Slide*, int> numbers;
        for (const auto& entry : *m_tour.slides())
            numbers.insert(entry.value.get(), numbers.size() + 1);
        const int total = int(slides.size());
        for (int i = 0; i < total; ++i) {
            const Slide* s = slides[std::size_t(i)];
            images.write(*s, numbers.value(s));
            if (progress && !progress(i + 1, total)) return Outcome::Interrupted;
        }
        pool.finish();
    }

    // A companion never takes the name of a file the export writes itself.
    QSet<QString> taken;
    for (const QString& name : ExportFolder::entries(folder)) taken.insert(name);
    taken << pageName << scriptName << QLatin1String(ExportFolder::MarkerName);
    m_skipped = companions.skipped;
    for (const QString& companion : companions.files) {
        const QString name = QFileInfo(companion).fileName();
        if (taken.contains(name) || name.startsWith(QLatin1String(ExportFolder::MarkerName))) {
            m_skipped << companion;
            continue;
        }
        ExportFiles::copy(companion, inFolder(name));
    }
    const QByteArray script = SlidesScript::bytes(m_tour);
    ExportFiles::write(inFolder(scriptName), script);
    const QByteArray texts = page.wantsTexts() ? SlideTextsScript::bytes(m_tour) : QByteArray();
    ExportFiles::write(inFolder(pageName), page.page(script, texts));
    staging.markWritten(ExportFolder::entries(folder));

    // The target may have changed while the slides were drawn: it is checked again.
    staging.commit(replaceableFiles(request.folder, context));
    return Outcome::Done;
}
