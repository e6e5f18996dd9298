#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>

// Desktop screens drawn with QPainter, for measuring what captures cost: a wallpaper, a
// task bar, overlapping windows with title bars, menus, tool bars, icons and text in
// several DejaVu fonts and sizes, and one window showing a photo. Their 24-bit bytes
// compress about as much as real screen captures do (20 to 30 times with zlib's default
// level), where a flat drawing compresses hundreds of times and makes compression look
// free. The same size and seed always give the same picture.
namespace ScreenCorpus {

// One screen, Format_RGB32. Screens of different seeds differ everywhere a recording's
// screens would: windows, their places, their text.
QImage screen(QSize size, quint32 seed);

// The 24-bit picture's bytes (rows of RGB, as a capture is stored) over their zlib stream
// at the default level.
double compressionRatio(const QImage& screen);

}  // namespace ScreenCorpus
