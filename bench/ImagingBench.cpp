// Costs of the image paths that run for every capture and every slide shown: storing a
// screen-sized picture, reading it back, and making its thumbnail.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "BenchSupport.h"
#include "imaging/CompressedImage.h"
#include "imaging/ModRgn.h"
#include "imaging/Thumbnail.h"
#include "imaging/ZlibCompressor.h"
#include "imaging/cDIBSection.h"

namespace {

// A corpus screen: its compression costs what a real screen's does.
QImage screenLike(int width, int height) {
    return BenchSupport::screen(QSize(width, height), 1);
}

const Picture& capture1080p() {
    static const Picture picture = Picture::bitmap(screenLike(1920, 1080));
    return picture;
}

void BM_CompressAndDecompress1080p(benchmark::State& state) {
    const QByteArray bytes = ModRgn::Picture2Array(capture1080p());
    ZlibCompressor compressor;
    for (auto _ : state) {
        QByteArray data = bytes;
        compressor.CompressData(data);
        const qint32 originalSize = compressor.OriginalSize();
        compressor.DecompressData(data, originalSize);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_CompressAndDecompress1080p)->Unit(benchmark::kMillisecond);

void BM_StoreCapture1080p(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CompressedImage::fromPicture(capture1080p()));
}
BENCHMARK(BM_StoreCapture1080p)->Unit(benchmark::kMillisecond);

void BM_DecodePictureBytes1080p(benchmark::State& state) {
    const QByteArray bytes = ModRgn::Picture2Array(capture1080p());
    for (auto _ : state) benchmark::DoNotOptimize(ModRgn::Array2Picture(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodePictureBytes1080p)->Unit(benchmark::kMillisecond);

// What the slide viewer does each time it shows a slide.
void BM_ShowStoredCapture1080p(benchmark::State& state) {
    const CompressedImage stored = CompressedImage::fromPicture(capture1080p());
    for (auto _ : state) benchmark::DoNotOptimize(stored.toPicture());
}
BENCHMARK(BM_ShowStoredCapture1080p)->Unit(benchmark::kMillisecond);

void BM_Resample1280x800To80x60(benchmark::State& state) {
    cDIBSection source;
    source.CreateFromPicture(Picture::bitmap(screenLike(1280, 800)));
    for (auto _ : state) benchmark::DoNotOptimize(source.Resample(60, 80));
}
BENCHMARK(BM_Resample1280x800To80x60)->Unit(benchmark::kMicrosecond);

// The whole thumbnail: copy into the bitmap, resample, paint.
void BM_Thumbnail1280x800To80x60(benchmark::State& state) {
    const Picture capture = Picture::bitmap(screenLike(1280, 800));
    for (auto _ : state) benchmark::DoNotOptimize(makeThumbnail(capture, 80, 60));
}
BENCHMARK(BM_Thumbnail1280x800To80x60)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::runHeadless(argc, argv);
}
