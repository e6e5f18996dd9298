#include "app/general.h"

#include "model/Tour.h"

std::unique_ptr<Tour> CurrentTour;
qint32 SlideClipFormat = 0;

namespace general {

qint32 foldClipFormat(quint32 registered) {
    const quint32 low = registered & 0xFFFF;
    return low > 0x7FFF ? qint32(low) - 65536 : qint32(low);
}

QString commandLineText(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' '));
}

}  // namespace general
