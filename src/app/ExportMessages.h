#pragma once

#include <QString>

// What the export says to the author, in the editor and on the command line alike.
namespace ExportMessages {

inline QString tourModified() {
    return QStringLiteral("Présentation modifiée. Il faut la sauvegarder avant exportation !");
}
inline QString templateQuestion(const QString& templatePath) {
    return QStringLiteral("Génération du tour avec le modèle :\r\n") + templatePath;
}
inline QString unmarkedFolder(const QString& folder) {
    return QStringLiteral(
               "Le répertoire %1 existe déjà et ne provient pas d'une exportation.\r\n"
               "Le remplacer, avec tout ce qu'il contient ?")
        .arg(folder);
}
inline QString folderNotReplaced() {
    return QStringLiteral("Abandon : recréation du répertoire d'exportation du tour impossible.");
}
inline QString interruptQuestion() {
    return QStringLiteral("Interruption de la génération ?");
}
inline QString templateMissing(const QString& templatePath) {
    return QStringLiteral("Modèle HTML non trouvé : ") + templatePath +
           QStringLiteral("\r\nGénération incomplète : fichier HTML non créé.");
}
inline QString browserQuestion() {
    return QStringLiteral("Voulez-vous voir le Tour HTML dans le navigateur ?");
}
inline QString cannotOpen(const QString& page) {
    return QStringLiteral("Ouverture du fichier impossible :\r\n") + page;
}

}  // namespace ExportMessages
