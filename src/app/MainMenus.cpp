#include "app/MainMenus.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "frame/PeloramaError.h"

namespace {
using Item = MenuArray::Item;
const QString Sep = QStringLiteral("-");
}  // namespace

MainMenus::MainMenus(QMenuBar* menuBar) {
    file = add(menuBar, 0, QStringLiteral("&Fichier"), "mnu_file",
               {{0, QStringLiteral("&Nouveau"), QStringLiteral("Ctrl+N")},
                {1, QStringLiteral("&Ouvrir"), QStringLiteral("Ctrl+O")},
                {2, QStringLiteral("&Sauver..."), QStringLiteral("Ctrl+S")},
                {3, QStringLiteral("Sauver sous..."), {}},
                {4, QStringLiteral("I&mporter des images..."), {}},
                {10, Sep, {}},
                {11, QStringLiteral("&Insérer..."), QStringLiteral("Ctrl+I")},
                {12, QStringLiteral("&Capturer..."), QStringLiteral("F6")},
                {20, Sep, {}},
                {99, QStringLiteral("&Quitter"), QStringLiteral("Ctrl+Q")}});
    edit = menuBar->addMenu(QStringLiteral("&Édition"));
    edit->setObjectName(QStringLiteral("mnu_edit"));
    undo = edit->addAction(QStringLiteral("&Annuler"));
    undo->setObjectName(QStringLiteral("mnu_undo"));
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    redo = edit->addAction(QStringLiteral("&Rétablir"));
    redo->setObjectName(QStringLiteral("mnu_redo"));
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    dia = add(menuBar, 1, QStringLiteral("&Diapositive"), "mnu_dia",
              {{0, QStringLiteral("&Précédente"), QStringLiteral("F7")},
               {1, QStringLiteral("&Suivante"), QStringLiteral("F8")},
               {2, QStringLiteral("P&remière"), QStringLiteral("Ctrl+F7")},
               {3, QStringLiteral("&Dernière"), QStringLiteral("Ctrl+F8")},
               {10, Sep, {}},
               {11, QStringLiteral("Nouve&lle"), QStringLiteral("Ctrl+L")},
               {12, QStringLiteral("D&upliquer"), QStringLiteral("Ctrl+D")},
               {13, QStringLiteral("Su&pprimer"), QStringLiteral("Shift+Del")},
               {14, QStringLiteral("C&opier..."), QStringLiteral("Shift+Ins")},
               {15, QStringLiteral("Dé&placer"), QStringLiteral("Ctrl+Ins")},
               {16, QStringLiteral("&Masquer"), QStringLiteral("Ctrl+M"), true},
               {20, Sep, {}},
               {21, QStringLiteral("Duré&e..."), {}},
               {22, QStringLiteral("&Ajouter un lien"), QStringLiteral("Ctrl+Shift+L")},
               {23, QStringLiteral("Ajouter un &cadre"), QStringLiteral("Ctrl+Shift+C")},
               {24, QStringLiteral("Masquer une &zone"), QStringLiteral("Ctrl+Shift+M")}});
    tools = add(menuBar, 2, QStringLiteral("&Outils"), "mnu_tools",
                {{0, QStringLiteral("&Bulle"), QStringLiteral("F2")},
                 {1, QStringLiteral("&Note"), QStringLiteral("F3")},
                 {2, QStringLiteral("&Curseur"), QStringLiteral("F4")},
                 {10, Sep, {}},
                 {11, QStringLiteral("Vérifier l'orthographe"), {}}});
    tour = add(menuBar, 3, QStringLiteral("&Présentation"), "mnu_tour",
               {{0, QStringLiteral("Mode conception"), QStringLiteral("Shift+F5"), true},
                {1, QStringLiteral("Mode exécution"), QStringLiteral("F5"), true},
                {2, QStringLiteral("&Exporter..."), QStringLiteral("Ctrl+E")},
                {3, QStringLiteral("Exécution en plein écran"), QStringLiteral("F11")},
                {4, QStringLiteral("Exporter un &guide..."), {}},
                {5, QStringLiteral("Exporter en &vidéo..."), {}},
                {6, QStringLiteral("Exporter en GIF &animé..."), {}},
                {10, Sep, {}},
                {11, QStringLiteral("&Options..."), {}},
                {20, Sep, {}},
                {21, QStringLiteral("Modèle..."), {}}});
    aff = add(menuBar, 4, QStringLiteral("&Affichage"), "mnu_aff",
              {{0, QStringLiteral("Barre d'icônes"), QStringLiteral("Ctrl+B"), true},
               {1, QStringLiteral("Outils"), QStringLiteral("Ctrl+T"), true},
               {2, QStringLiteral("Aperçus"), QStringLiteral("Ctrl+A"), true},
               {3, QStringLiteral("Commandes"), QStringLiteral("Ctrl+K"), true},
               {4, QStringLiteral("Textes"), {}, true},
               {10, Sep, {}},
               {11, QStringLiteral("Ajuster à la fenêtre"), QStringLiteral("Ctrl+0"), true}});
    help = add(menuBar, 99, QStringLiteral("&?"), "mnu_help",
               {{0, QStringLiteral("&Aide"), QStringLiteral("F1")},
                {10, Sep, {}},
                {11, QStringLiteral("A &propos..."), {}}});
    for (int i : {0, 1, 2, 3}) aff(i)->setChecked(true);
}

MenuArray MainMenus::add(QMenuBar* menuBar, int barIndex, const QString& title, const char* name,
                         const QList<MenuArray::Item>& items) {
    QMenu* menu = menuBar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QStringLiteral("mnu_bar_") + QString::number(barIndex));
    m_bar.insert(barIndex, menu->menuAction());
    return MenuArray(menu, items);
}

QAction* MainMenus::bar(int index) const {
    QAction* title = m_bar.value(index);
    if (!title)
        throw PeloramaError(
            340, QStringLiteral("mnu_bar"),
            QStringLiteral("L'élément de groupe de contrôles %1 n'existe pas").arg(index));
    return title;
}
