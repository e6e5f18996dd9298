#include "app/TourFromImages.h"

#include <QHash>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "frame/ParallelJobs.h"
#include "imaging/CompressedImage.h"
#include "imaging/Thumbnail.h"
#include "model/Tour.h"

namespace {

struct Prepared {
    CompressedImage picture;
    CompressedImage thumbnail;
};

bool readableFormat(const QByteArray& format) {
    return format == "png" || format == "bmp" || format == "jpeg";
}

QString unreadable(const QString& file) {
    return QStringLiteral("Image illisible (PNG, BMP ou JPEG attendu) : %1").arg(file);
}

// Checks every file's format and size from its header alone, so that a refused picture
// costs no decoding of the others. Empty when all are fit; otherwise why not.
QString checkSizes(const QStringList& files, QSize& size) {
    for (const QString& file : files) {
        QImageReader reader(file);
        const QSize found = reader.size();
        if (!readableFormat(reader.format().toLower()) || !found.isValid()) return unreadable(file);
        if (!size.isValid()) {
            if (found.width() < TourFromImages::MinSide ||
                found.height() < TourFromImages::MinSide ||
                found.width() > TourFromImages::MaxSide || found.height() > TourFromImages::MaxSide)
                return QStringLiteral(
                           "Taille d'image impossible pour un tour (%1 × %2 ; de %3 à %4 "
                           "pixels de côté) : %5")
                    .arg(found.width())
                    .arg(found.height())
                    .arg(TourFromImages::MinSide)
                    .arg(TourFromImages::MaxSide)
                    .arg(file);
            size = found;
        } else if (found != size) {
            return QStringLiteral(
                       "Taille différente de la première image (%1 × %2 au lieu de "
                       "%3 × %4) : %5")
                .arg(found.width())
                .arg(found.height())
                .arg(size.width())
                .arg(size.height())
                .arg(file);
        }
    }
    return {};
}

// Decodes one file and makes what the tour stores of it; nothing when it does not decode
// to the size its header promised.
std::optional<Prepared> prepare(const QString& file, QSize size, QSize thumbSize) {
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull() || image.size() != size) return std::nullopt;
    const Picture picture = Picture::bitmap(image);
    try {
        return Prepared{CompressedImage::fromPicture(picture),
                        CompressedImage::fromPicture(
                            makeThumbnail(picture, thumbSize.width(), thumbSize.height()))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

TourFromImages::Result TourFromImages::build(const QStringList& files, const QString& name,
                                             int threads, const Progress& progress) {
    Result result;
    QSize size;
    if (result.error = checkSizes(files, size); !result.error.isEmpty()) return result;

    auto tour = std::make_unique<Tour>();
    tour->Init();
    tour->setMyName(name);
    tour->setSizeX(qint16(size.width()));
    tour->setSizeY(qint16(size.height()));
    const QSize thumbSize(tour->SizeThumbX(), tour->SizeThumbY());

    // Each worker holds one decoded picture at a time; only the compressed ones are kept.
    std::vector<std::optional<Prepared>> prepared(std::size_t(files.size()));
    std::vector<char> refused(std::size_t(files.size()), false);
    // The first refused picture stops the pictures not yet begun.
    std::atomic<bool> failed = false;
    ParallelJobs::run(
        files.size(), threads,
        [&](qsizetype i) {
            prepared[std::size_t(i)] = prepare(files[i], size, thumbSize);
            if (!prepared[std::size_t(i)]) refused[std::size_t(i)] = failed = true;
        },
        progress, &failed);

    if (failed) {
        const auto first = std::find(refused.begin(), refused.end(), true);
        result.error = unreadable(files[qsizetype(first - refused.begin())]);
        return result;
    }

    QHash<QByteArray, QString> stored;  // compressed picture -> its background's key
    for (qsizetype i = 0; i < files.size(); ++i) {
        std::optional<Prepared>& item = prepared[std::size_t(i)];
        QString background = stored.value(item->picture.data);
        const QString key = tour->MakeUnusedKey();
        if (background.isEmpty()) {
            BkgdImage* image = tour->Bkgds()->Add(key, key);
            image->setPictureData(item->picture.data, item->picture.compressedSize,
                                  item->picture.originalSize);
            image->setThumbData(item->thumbnail.data, item->thumbnail.compressedSize,
                                item->thumbnail.originalSize);
            image->setRefCount(1);
            stored.insert(item->picture.data, key);
            background = key;
        } else {
            tour->Bkgds()->IncrRefCount(background);
        }
        item.reset();
        Slide* slide = tour->slides()->Add(key);
        slide->Init();
        slide->CreateFromCapture(background, nullptr);
    }
    result.tour = std::move(tour);
    return result;
}
