#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

// What the export says to the author, in the editor and on the command line alike.
namespace ExportMessages {

inline QString tourModified() {
    return QStringLiteral("Présentation modifiée. Il faut la sauvegarder avant exportation !");
}
inline QString saveThenExport() {
    return QStringLiteral("Enregistrer puis exporter");
}
inline QString templateQuestion(const QString& templatePath) {
    return QStringLiteral("Génération du tour avec le modèle :\r\n") + templatePath;
}
inline QString interruptQuestion() {
    return QStringLiteral("Interruption de la génération ?");
}
inline QString nothingChanged() {
    return QStringLiteral("Exportation abandonnée : l'export précédent est intact.");
}
// After the error dialog's Ignore: the export was given up.
inline QString givenUp() {
    return nothingChanged();
}
// A file operation the system refused: `reason` names it and the file ("disque plein :
// /home/jo/demo/demo.htm").
inline QString systemFailure(const QString& reason) {
    return QStringLiteral("Exportation impossible : ") + reason;
}
inline QString skippedCompanions(const QStringList& files) {
    QStringList names;
    for (const QString& file : files) names << QFileInfo(file).fileName();
    return QStringLiteral(
               "Fichiers du modèle non copiés (liens, ou noms de fichiers de "
               "l'exportation) : ") +
           names.join(QStringLiteral(", "));
}
inline QString browserQuestion(const QStringList& skipped = {}) {
    const QString question = QStringLiteral("Voulez-vous voir le Tour HTML dans le navigateur ?");
    if (skipped.isEmpty()) return question;
    return skippedCompanions(skipped) + QStringLiteral("\r\n\r\n") + question;
}
inline QString cannotOpen(const QString& page) {
    return QStringLiteral("Ouverture du fichier impossible :\r\n") + page;
}

}  // namespace ExportMessages
