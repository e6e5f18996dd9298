#include "app/WindowCaption.h"

#include "model/Tour.h"

QString WindowCaption::text(const Tour* tour, bool inDesignMode, const Slide* current, int position,
                            int count) {
    QString caption = QStringLiteral("Pelorama");
    if (!tour) return caption;
    QString name = tour->FileName().isEmpty() ? tour->myName() : tour->FileName();
    // A "[*]" of the name itself is text: doubled, Qt shows it as it is.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    caption += QStringLiteral(" - ") + name + QStringLiteral("[*]");
    if (!inDesignMode) {
        caption += QStringLiteral(" [ Exécution ]");
    } else if (count > 0) {
        caption += QStringLiteral(" [vue %1/%2").arg(position).arg(count);
        caption +=
            current && current->Masked() ? QStringLiteral(" : masquée]") : QStringLiteral("]");
    }
    return caption;
}
