#include "model/ImageImport.h"

#include <QHash>
#include <QImageReader>
#include <QSet>
#include <utility>

#include "frame/ParallelJobs.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"
#include "imaging/Thumbnail.h"
#include "model/CommandGroup.h"
#include "model/InsertSlideCommand.h"
#include "model/Tour.h"

namespace {

// Qt names the formats, the files carry suffixes; JPEG has two.
const QList<std::pair<QByteArray, QStringList>>& knownFormats() {
    static const QList<std::pair<QByteArray, QStringList>> formats = {
        {"png", {QStringLiteral("png")}},
        {"jpeg", {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {"bmp", {QStringLiteral("bmp")}},
        {"gif", {QStringLiteral("gif")}},
        {"webp", {QStringLiteral("webp")}},
    };
    return formats;
}

bool readableFormat(const QByteArray& format) {
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    for (const auto& [name, suffixes] : knownFormats())
        if (name == format) return supported.contains(name);
    return false;
}

ImageImport::Prepared prepareOne(const QString& file, const ImageImport::Settings& settings) {
    ImageImport::Prepared result;
    result.file = file;
    QImageReader reader(file);
    reader.setAutoTransform(true);
    if (!readableFormat(reader.format().toLower())) return result;
    const QImage image = reader.read();
    if (image.isNull()) return result;
    try {
        const Picture fitted = Picture::bitmap(
            ImageFit::onSlide(image, settings.slide, settings.colour, settings.fit));
        result.picture = CompressedImage::fromPicture(fitted);
        result.thumbnail = CompressedImage::fromPicture(
            makeThumbnail(fitted, settings.thumbnail.width(), settings.thumbnail.height()));
        result.ok = true;
    } catch (const std::exception&) {
        result.ok = false;
    }
    return result;
}

}  // namespace

QStringList ImageImport::suffixes() {
    QStringList result;
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    for (const auto& [name, suffixes] : knownFormats())
        if (supported.contains(name)) result << suffixes;
    return result;
}

bool ImageImport::hasImageSuffix(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && suffixes().contains(path.mid(dot + 1).toLower());
}

QString ImageImport::filter() {
    QStringList patterns;
    for (const QString& suffix : suffixes()) patterns << QStringLiteral("*.") + suffix;
    return QStringLiteral("Images (%1)|%2")
        .arg(patterns.join(QLatin1Char(' ')), patterns.join(QLatin1Char(';')));
}

QString ImageImport::unreadableLine(const QString& file) {
    return QStringLiteral("Image illisible, non importée : %1").arg(file);
}

ImageImport::Inspection ImageImport::inspect(const QStringList& files, QSize slide) {
    Trace trace(files.size());
    Inspection result;
    for (const QString& file : files) {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        QSize size = reader.size();
        if (!readableFormat(reader.format().toLower()) || !size.isValid() || size.isEmpty()) {
            result.unreadable << file;
            continue;
        }
        result.readable << file;
        // A picture turned by its orientation tag shows with its sides swapped.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
        if (size != slide) result.otherSize = true;
    }
    return result;
}

ImageImport::Settings ImageImport::settingsFor(const Tour& tour, ImageFit::Mode fit) {
    Settings settings;
    settings.slide = QSize(tour.SizeX(), tour.SizeY());
    settings.thumbnail = QSize(tour.SizeThumbX(), tour.SizeThumbY());
    settings.colour = OleColor::toQColor(tour.bkColor());
    settings.fit = fit;
    return settings;
}

std::vector<ImageImport::Prepared> ImageImport::prepare(const QStringList& files,
                                                        const Settings& settings,
                                                        const Progress& progress,
                                                        const std::atomic<bool>* stop) {
    std::vector<Prepared> prepared(std::size_t(files.size()));
    // Each worker holds one decoded picture at a time; only compressed ones stay.
    ParallelJobs::run(
        files.size(), settings.threads,
        [&](qsizetype i) { prepared[std::size_t(i)] = prepareOne(files[i], settings); }, progress,
        stop);
    if (stop && *stop) return {};
    return prepared;
}

ImageImport::Built ImageImport::command(Tour& tour, std::vector<Prepared> prepared,
                                        const QString& beforeKey) {
    Trace trace(int(prepared.size()), beforeKey);
    Built built;
    auto group = std::make_unique<CommandGroup>(tour, QStringLiteral("l'importation des images"));

    // Identical pictures compress to identical bytes, so to the same length: they share
    // one background, the tour's own when it already holds that picture. Of the tour's
    // pictures, left in its file, only those of the same length are read.
    QMultiHash<qint32, QString> byLength;
    for (const auto& entry : *tour.Bkgds())
        byLength.insert(entry.value->CompressedSize(), entry.value->key());
    QHash<QByteArray, QString> added;  // this import's pictures, shared with their images
    const auto storedAs = [&](const QByteArray& data) {
        if (const auto found = added.constFind(data); found != added.cend()) return *found;
        for (const QString& key : byLength.values(qint32(data.size())))
            if (tour.Bkgds()->Item(key).pictureData() == data) return key;
        return QString();
    };
    QSet<QString> taken;

    for (Prepared& item : prepared) {
        if (!item.ok) {
            built.unreadable << item.file;
            continue;
        }
        const QString key = tour.MakeUnusedKey(taken);
        taken.insert(key);
        SlideImages::Held incoming;
        QString background = storedAs(item.picture.data);
        if (background.isEmpty()) {
            auto image = std::make_shared<BkgdImage>(key, item.picture, item.thumbnail);
            incoming.background = BkgdImages::Released{image, 0};
            added.insert(item.picture.data, key);
            background = key;
        }
        item = Prepared();
        auto slide = std::make_shared<Slide>(&tour, key, tour.slideDefaults(), background);
        group->add(std::make_unique<InsertSlideCommand>(tour, QString(), std::move(slide),
                                                        beforeKey, incoming));
    }
    if (group->size() > 0) built.command = std::move(group);
    return built;
}
